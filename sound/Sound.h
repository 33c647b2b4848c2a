#pragma once
// The game's sound effects, in three groups that the player switches on and off: system sounds
// (start, end, clock tick, notices), the right-answer sound and the error sound.

#include <string>

/// The sound switches and players. A group sounds while its flag is false.
class Sound {
public:
    /// All groups on; plays "sounds\start2" at once, before any stored switches are applied.
    Sound();

    bool systemOff = false;
    bool hitOff = false;
    bool missOff = false;

    /// Starts the wave file `name` (no extension) in the background. With `noStop` false it cuts
    /// off any sound playing; with `noStop` true the request is dropped while a sound plays.
    void Play(const std::string& name, bool noStop);

    /// The error sound: "sounds\smash2" one time in three, else "sounds\exp5".
    void PlayMiss();
    /// The right-answer sound "sounds\hit".
    void PlayHit();
    /// The notice sound "sounds\system".
    void PlaySystem();
    /// The start sound: "sounds\Start" or "sounds\Start2".
    void PlayStart();
    /// The end sound: "sounds\exit" or "sounds\end".
    void PlayEnd();
    /// The clock tick "sounds\clocktick"; never cuts off another sound.
    void PlayClockTick();
};
