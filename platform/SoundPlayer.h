#pragma once
// The classic sound call: PlaySound(file, flags) plays a wave file in the background. One sound
// plays at a time; a new one cuts off the one playing, and SND_NOSTOP asks to be dropped instead.
// Sound is a nicety: a missing device, a missing file or a broken file gives silence, never an
// error and never a wait.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The name is a file name (names are always taken as file names; the flag keeps the call form).
inline constexpr unsigned SND_FILENAME = 0x00020000;
/// Return at once while the sound plays (playing is always asynchronous; the flag keeps the call
/// form).
inline constexpr unsigned SND_ASYNC = 0x0001;
/// Drop the request while another sound is playing instead of cutting it off.
inline constexpr unsigned SND_NOSTOP = 0x0010;

/// Plays the wave file `name` + ".wav" (a system path such as "sounds\Start2", matched
/// regardless of case) on the program's one sound output. Where SetSoundOutput put an output in
/// place, the sound is started before the call returns, and the result says whether it started.
/// Otherwise the request goes to the program's sound thread (StartSoundThread), and the result
/// says whether it was taken: a SND_NOSTOP request is dropped while another one waits.
bool PlaySound(const std::string& name, unsigned flags);

/// Sample layout of a sound output: rate, SDL_AudioFormat code (AUDIO_S16LSB, ...) and channels.
struct SoundFormat {
    int frequency = 0;
    std::uint16_t sampleFormat = 0;
    int channels = 0;

    friend bool operator==(const SoundFormat&, const SoundFormat&) = default;
};

/// The format the program's sound output is opened in: that of the game's own wave files
/// (16-bit little-endian mono at 22050 Hz), so they are queued as they are; SDL converts for the
/// hardware in its own audio thread. Files in another format are converted when first played.
inline constexpr SoundFormat kSoundOutputFormat{22050, 0x8010 /* AUDIO_S16LSB */, 1};

/// A decoded wave file, its samples already in the output's format.
struct SoundClip {
    std::filesystem::path file;
    std::vector<std::uint8_t> samples;
};

/// Where sounds go. The program's output is SDL's; tests put a recording output in its place.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// The output's sample format. The first call opens the output; when that fails the output
    /// stays closed for good and every call answers nullopt.
    virtual std::optional<SoundFormat> Format() = 0;
    /// Whether samples are still waiting to be played.
    virtual bool IsPlaying() = 0;
    /// Drops whatever is waiting to be played and starts `clip`. Only called after Format()
    /// answered a format, with samples in that format.
    virtual void Play(const SoundClip& clip) = 0;
};

/// The SDL output: one queue-based device on the default playback device in kSoundOutputFormat,
/// opened (with the audio subsystem) at the first Format() call and closed by the destructor.
/// SDL itself is loaded then, once per run; without it the output stays closed, and the program
/// is silent.
std::unique_ptr<SoundOutput> MakeSdlSoundOutput();

/// PlaySound's engine, bound to one output: resolves and decodes each file once, converting it to
/// the output's format, and keeps the result (a broken file is remembered as broken).
class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<SoundOutput> output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// PlaySound on this player's output.
    bool Play(const std::string& name, unsigned flags);

private:
    const SoundClip* Clip(const std::filesystem::path& file, const SoundFormat& format);

    std::unique_ptr<SoundOutput> output_;
    // By absolute path, so that a change of working folder never plays another folder's file.
    std::map<std::filesystem::path, std::optional<SoundClip>> clips_;
};

/// Puts `output` behind PlaySound, played on the caller's thread, with a fresh cache; the previous
/// output is closed. nullptr hands PlaySound back to the program's sound thread. The program
/// never calls it.
void SetSoundOutput(std::unique_ptr<SoundOutput> output);

/// Starts the program's sound thread. It makes its output with `makeOutput` (SDL's by default,
/// so loading the library and opening the device, which can take longer than building the
/// windows, never hold up the caller) and plays PlaySound's requests in order. Requests made
/// before the start wait for it; of those only the newest is kept, as it would have cut the
/// others off. The program starts it once its window is on screen. Later calls do nothing; the
/// thread ends, closing its output, when the program ends.
void StartSoundThread(std::function<std::unique_ptr<SoundOutput>()> makeOutput = MakeSdlSoundOutput);

/// Returns once the sound thread has handled every request made before the call; at once when
/// the thread has not been started.
void WaitForSoundThread();
