#include "sound/Sound.h"

#include "platform/Random.h"
#include "platform/SoundPlayer.h"

// A muted group draws no random number: the run-time generator is shared with the question
// builder, and its sequence must not depend on sounds that were never played.

Sound::Sound() {
    Play("sounds\\start2", false);
}

void Sound::Play(const std::string& name, bool noStop) {
    PlaySound(name, SND_FILENAME | SND_ASYNC | (noStop ? SND_NOSTOP : 0u));
}

void Sound::PlayMiss() {
    if (missOff)
        return;
    Play(Random() % 3 == 2 ? "sounds\\smash2" : "sounds\\exp5", false);
}

void Sound::PlayHit() {
    if (!hitOff)
        Play("sounds\\hit", false);
}

void Sound::PlaySystem() {
    if (!systemOff)
        Play("sounds\\system", false);
}

void Sound::PlayStart() {
    if (systemOff)
        return;
    Play(Random() % 2 == 1 ? "sounds\\Start" : "sounds\\Start2", false);
}

void Sound::PlayEnd() {
    if (systemOff)
        return;
    Play(Random() % 2 == 1 ? "sounds\\exit" : "sounds\\end", false);
}

void Sound::PlayClockTick() {
    if (!systemOff)
        Play("sounds\\clocktick", true);
}
