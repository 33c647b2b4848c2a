#pragma once
// How a student names the elements of the tree: "Sphere 6, Tiphareth" and
// "Path 15 (Heh), Chokmah to Tiphareth". Elements 1 .. 10 are the spheres, 11 .. 32 the paths.

#include <string>

/// The sphere's name ("Tiphareth") or the path's letter ("Heh"); empty outside 1 .. 32.
std::string ElementTitle(int element);
/// The spheres a path joins, upper one first; both 0 for a sphere or outside 11 .. 32.
struct PathEnds {
    int from = 0;
    int to = 0;
};
PathEnds EndsOf(int element);
/// "Sphere 6, Tiphareth", "Path 15 (Heh), Chokmah to Tiphareth"; empty outside 1 .. 32.
std::string ElementName(int element);
/// ElementName in the source texts, whatever translator is installed: the name the files that
/// other programs read keep.
std::string SourceElementName(int element);
/// "Sphere 6", "Path 15"; empty outside 1 .. 32.
std::string ElementNumberName(int element);
/// As a screen reader says it: "Sphere 6, Tiphareth", "Path 15, Heh, from Chokmah to Tiphareth";
/// empty outside 1 .. 32.
std::string SpokenElementName(int element);
/// An item as a student says it: its text without the spaces that make room for its pictures and
/// with its two lines ("||") joined, or, for an item of pictures alone, what its letter pictures
/// show; empty for an item of other pictures alone.
std::string SpokenItem(const std::string& text, const std::string& pictures);
/// What the pictures of a picture reference show, as a screen reader says it, for the pictures
/// that stand for letters: "heb:5" "the letter Heh", "heb:23" "final Kaph", "hebw:15" "Heh, in
/// Hebrew"; several joined by ", ". Empty for other pictures.
std::string SpokenPictures(const std::string& reference);
