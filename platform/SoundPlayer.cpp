#include "platform/SoundPlayer.h"

#include "platform/Paths.h"

// SDL's header gives the types and codes only: the library is loaded when sound is first wanted,
// not with the program, since it brings some thirty libraries of its own (display servers, sound
// servers, codecs) whose loading would hold up every start.
#include <SDL.h>

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

static_assert(kSoundOutputFormat.sampleFormat == AUDIO_S16LSB, "the output format names SDL's code");

namespace {

// The SDL calls the player makes, each named once here, bound when the library is loaded.
#define MORVENIA_SDL_AUDIO_CALLS(CALL)                                                                       \
    CALL(RWFromFile)                                                                                         \
    CALL(LoadWAV_RW)                                                                                         \
    CALL(FreeWAV)                                                                                            \
    CALL(BuildAudioCVT)                                                                                      \
    CALL(ConvertAudio)                                                                                       \
    CALL(AudioInit)                                                                                          \
    CALL(AudioQuit)                                                                                          \
    CALL(OpenAudioDevice)                                                                                    \
    CALL(CloseAudioDevice)                                                                                   \
    CALL(PauseAudioDevice)                                                                                   \
    CALL(GetQueuedAudioSize)                                                                                 \
    CALL(ClearQueuedAudio)                                                                                   \
    CALL(QueueAudio)                                                                                         \
    CALL(TLSCleanup)

struct SdlAudio {
#define MORVENIA_SDL_FIELD(name) decltype(&SDL_##name) name = nullptr;
    MORVENIA_SDL_AUDIO_CALLS(MORVENIA_SDL_FIELD)
#undef MORVENIA_SDL_FIELD
};

// Set once Sdl() has loaded the library, so that the end of a thread need not load it.
std::atomic<bool> sdlLoaded{false};

// Loads SDL at the first call (from whichever thread asks first); nullptr, for the whole run,
// when the library or one of its calls is missing. The library stays loaded to the end.
const SdlAudio* Sdl() {
    static const SdlAudio* const loaded = []() -> const SdlAudio* {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static SdlAudio sdl;
        bool complete = true;
#define MORVENIA_SDL_BIND(name)                                                                              \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(dlsym(library, "SDL_" #name));                           \
    complete = complete && sdl.name != nullptr;
        MORVENIA_SDL_AUDIO_CALLS(MORVENIA_SDL_BIND)
#undef MORVENIA_SDL_BIND
        sdlLoaded = complete;
        return complete ? &sdl : nullptr;
    }();
    return loaded;
}

#undef MORVENIA_SDL_AUDIO_CALLS

// Decodes a wave file and converts it to `format`; nullopt when the file is not a wave file SDL
// can read or convert.
std::optional<SoundClip> DecodeWave(const std::filesystem::path& file, const SoundFormat& format) {
    const SdlAudio* sdl = Sdl();
    if (!sdl)
        return std::nullopt;
    SDL_AudioSpec waveFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = sdl->RWFromFile(file.c_str(), "rb");
    if (!stream || !sdl->LoadWAV_RW(stream, 1, &waveFormat, &buffer, &length))
        return std::nullopt;

    SDL_AudioCVT cvt{};
    const int needed =
        sdl->BuildAudioCVT(&cvt, waveFormat.format, waveFormat.channels, waveFormat.freq, format.sampleFormat,
                           static_cast<Uint8>(format.channels), format.frequency);
    if (needed < 0) {
        sdl->FreeWAV(buffer);
        return std::nullopt;
    }
    SoundClip clip{file, {}};
    if (needed == 0) {
        clip.samples.assign(buffer, buffer + length);
        sdl->FreeWAV(buffer);
        return clip;
    }
    // SDL converts in place and needs room for the longest intermediate stage.
    clip.samples.resize(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(clip.samples.data(), buffer, length);
    sdl->FreeWAV(buffer);
    cvt.buf = clip.samples.data();
    cvt.len = static_cast<int>(length);
    if (sdl->ConvertAudio(&cvt) != 0)
        return std::nullopt;
    clip.samples.resize(static_cast<size_t>(cvt.len_cvt));
    return clip;
}

// SDL's audio layer alone, counted across outputs. SDL_InitSubSystem would also start SDL's
// event queue and connect to the desktop's message bus, which on a desktop without a session
// bus forks a helper launcher from the whole game; SDL_AudioInit must not run again while a
// device is open, since it restarts the driver.
int audioUsers = 0;

// Only called with SDL loaded.
bool StartAudio() {
    if (audioUsers == 0 && Sdl()->AudioInit(nullptr) != 0)
        return false;
    ++audioUsers;
    return true;
}

void StopAudio() {
    if (--audioUsers == 0)
        Sdl()->AudioQuit();
}

class SdlSoundOutput final : public SoundOutput {
public:
    SdlSoundOutput() = default;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    ~SdlSoundOutput() override {
        if (state_ != State::Open)
            return;
        Sdl()->CloseAudioDevice(device_);
        StopAudio();
    }

    std::optional<SoundFormat> Format() override {
        if (state_ == State::Unopened)
            Open();
        if (state_ != State::Open)
            return std::nullopt;
        return format_;
    }

    bool IsPlaying() override { return state_ == State::Open && Sdl()->GetQueuedAudioSize(device_) > 0; }

    void Play(const SoundClip& clip) override {
        Sdl()->ClearQueuedAudio(device_);
        Sdl()->QueueAudio(device_, clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
    }

private:
    enum class State { Unopened, Open, Failed };

    // One attempt only: on a machine without sound the open fails every time, and each attempt
    // can cost the driver's probing time.
    void Open() {
        state_ = State::Failed;
        if (!Sdl() || !StartAudio())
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
        device_ = Sdl()->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            StopAudio();
            return;
        }
        format_ = {obtained.freq, obtained.format, obtained.channels};
        Sdl()->PauseAudioDevice(device_, 0);
        state_ = State::Open;
    }

    State state_ = State::Unopened;
    SDL_AudioDeviceID device_ = 0;
    SoundFormat format_;
};

// The output SetSoundOutput put in place, played on the caller's thread.
std::unique_ptr<SoundPlayer>& PlayerInPlace() {
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

// The program's sound thread: a player of its own, fed through a queue. Destroyed after main
// returns; the thread closes its output and ends first.
class SoundThread {
public:
    SoundThread() = default;
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    ~SoundThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    bool Request(const std::string& name, unsigned flags) {
        {
            std::lock_guard lock(mutex_);
            if ((flags & SND_NOSTOP) != 0) {
                // What waits will be playing by the time this is handled.
                if (!waiting_.empty())
                    return false;
            } else {
                // This one would cut off at once whatever waits.
                waiting_.clear();
            }
            waiting_.push_back({name, flags});
        }
        changed_.notify_all();
        return true;
    }

    void Start(std::function<std::unique_ptr<SoundOutput>()> makeOutput) {
        std::lock_guard lock(mutex_);
        if (thread_.joinable() || stopping_)
            return;
        try {
            thread_ = std::thread([this, makeOutput = std::move(makeOutput)] { Serve(makeOutput); });
        } catch (const std::system_error&) {
            // No thread to be had: the program stays silent.
        }
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable())
            return;
        idle_.wait(lock, [this] { return (waiting_.empty() && !playing_) || stopping_; });
    }

private:
    struct Entry {
        std::string name;
        unsigned flags;
    };

    void Serve(const std::function<std::unique_ptr<SoundOutput>()>& makeOutput) {
        PlayUntilStopped(makeOutput);
        // SDL keeps the reason of a failed call (a device that would not open) in memory of the
        // calling thread, and frees it by itself only for threads it started.
        if (sdlLoaded)
            Sdl()->TLSCleanup();
    }

    void PlayUntilStopped(const std::function<std::unique_ptr<SoundOutput>()>& makeOutput) {
        SoundPlayer player(makeOutput());
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            const Entry entry = std::move(waiting_.front());
            waiting_.pop_front();
            playing_ = true;
            lock.unlock();
            player.Play(entry.name, entry.flags);
            lock.lock();
            playing_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::deque<Entry> waiting_;
    // A request taken from the queue is being handed to the player.
    bool playing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

SoundThread& ProgramSoundThread() {
    static SoundThread thread;
    return thread;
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
    if (const std::unique_ptr<SoundPlayer>& player = PlayerInPlace())
        return player->Play(name, flags);
    return ProgramSoundThread().Request(name, flags);
}

void SetSoundOutput(std::unique_ptr<SoundOutput> output) {
    std::unique_ptr<SoundPlayer>& player = PlayerInPlace();
    player.reset();
    if (output)
        player = std::make_unique<SoundPlayer>(std::move(output));
}

void StartSoundThread(std::function<std::unique_ptr<SoundOutput>()> makeOutput) {
    ProgramSoundThread().Start(std::move(makeOutput));
}

void WaitForSoundThread() {
    ProgramSoundThread().Wait();
}
