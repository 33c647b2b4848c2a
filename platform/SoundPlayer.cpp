#include "platform/SoundPlayer.h"

#include "platform/Paths.h"

#include <SDL.h>

#include <cstring>
#include <system_error>
#include <utility>

static_assert(kSoundOutputFormat.sampleFormat == AUDIO_S16LSB, "the output format names SDL's code");

namespace {

// Decodes a wave file and converts it to `format`; nullopt when the file is not a wave file SDL
// can read or convert.
std::optional<SoundClip> DecodeWave(const std::filesystem::path& file, const SoundFormat& format) {
    SDL_AudioSpec waveFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &waveFormat, &buffer, &length))
        return std::nullopt;

    SDL_AudioCVT cvt{};
    const int needed =
        SDL_BuildAudioCVT(&cvt, waveFormat.format, waveFormat.channels, waveFormat.freq, format.sampleFormat,
                          static_cast<Uint8>(format.channels), format.frequency);
    if (needed < 0) {
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    SoundClip clip{file, {}};
    if (needed == 0) {
        clip.samples.assign(buffer, buffer + length);
        SDL_FreeWAV(buffer);
        return clip;
    }
    // SDL converts in place and needs room for the longest intermediate stage.
    clip.samples.resize(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(clip.samples.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = clip.samples.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0)
        return std::nullopt;
    clip.samples.resize(static_cast<size_t>(cvt.len_cvt));
    return clip;
}

// SDL's audio layer alone, counted across outputs. SDL_InitSubSystem would also start SDL's
// event queue and connect to the desktop's message bus, which on a desktop without a session
// bus forks a helper launcher from the whole game; SDL_AudioInit must not run again while a
// device is open, since it restarts the driver.
int audioUsers = 0;

bool StartAudio() {
    if (audioUsers == 0 && SDL_AudioInit(nullptr) != 0)
        return false;
    ++audioUsers;
    return true;
}

void StopAudio() {
    if (--audioUsers == 0)
        SDL_AudioQuit();
}

class SdlSoundOutput final : public SoundOutput {
public:
    SdlSoundOutput() = default;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    ~SdlSoundOutput() override {
        if (state_ != State::Open)
            return;
        SDL_CloseAudioDevice(device_);
        StopAudio();
    }

    std::optional<SoundFormat> Format() override {
        if (state_ == State::Unopened)
            Open();
        if (state_ != State::Open)
            return std::nullopt;
        return format_;
    }

    bool IsPlaying() override { return state_ == State::Open && SDL_GetQueuedAudioSize(device_) > 0; }

    void Play(const SoundClip& clip) override {
        SDL_ClearQueuedAudio(device_);
        SDL_QueueAudio(device_, clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
    }

private:
    enum class State { Unopened, Open, Failed };

    // One attempt only: on a machine without sound the open fails every time, and each attempt
    // can cost the driver's probing time.
    void Open() {
        state_ = State::Failed;
        if (!StartAudio())
            return;
        SDL_AudioSpec wanted{};
        wanted.freq = kSoundOutputFormat.frequency;
        wanted.format = kSoundOutputFormat.sampleFormat;
        wanted.channels = static_cast<Uint8>(kSoundOutputFormat.channels);
        // About 23 ms of sound per period keeps a sound close to the click that starts it.
        wanted.samples = 512;
        // No changes allowed: whatever the hardware plays, SDL converts to it in its audio thread,
        // so playing a sound never resamples on the caller's thread.
        SDL_AudioSpec obtained{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            StopAudio();
            return;
        }
        format_ = {obtained.freq, obtained.format, obtained.channels};
        SDL_PauseAudioDevice(device_, 0);
        state_ = State::Open;
    }

    State state_ = State::Unopened;
    SDL_AudioDeviceID device_ = 0;
    SoundFormat format_;
};

// The output behind PlaySound; destroyed after main returns, which closes the device.
std::unique_ptr<SoundPlayer>& ProgramPlayer() {
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

} // namespace

std::unique_ptr<SoundOutput> MakeSdlSoundOutput() {
    return std::make_unique<SdlSoundOutput>();
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Play(const std::string& name, unsigned flags) {
    const std::optional<SoundFormat> format = output_->Format();
    if (!format)
        return false;
    if ((flags & SND_NOSTOP) != 0 && output_->IsPlaying())
        return false;
    const SoundClip* clip = Clip(ResolvePath(name + ".wav"), *format);
    if (!clip)
        return false;
    output_->Play(*clip);
    return true;
}

const SoundClip* SoundPlayer::Clip(const std::filesystem::path& file, const SoundFormat& format) {
    std::error_code error;
    const std::filesystem::path key = std::filesystem::absolute(file, error);
    auto found = clips_.find(key);
    if (found == clips_.end()) {
        // A missing file is not remembered: looking again costs little.
        if (!std::filesystem::is_regular_file(file, error))
            return nullptr;
        found = clips_.emplace(key, DecodeWave(file, format)).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool PlaySound(const std::string& name, unsigned flags) {
    std::unique_ptr<SoundPlayer>& player = ProgramPlayer();
    if (!player)
        player = std::make_unique<SoundPlayer>(MakeSdlSoundOutput());
    return player->Play(name, flags);
}

void SetSoundOutput(std::unique_ptr<SoundOutput> output) {
    std::unique_ptr<SoundPlayer>& player = ProgramPlayer();
    player.reset();
    player = std::make_unique<SoundPlayer>(std::move(output));
}
