#pragma once

#include <string>
#include <vector>

namespace morvelle {

/// What a player would call badly laid out in the top view as it stands, a line each: a text that does not
/// fit its box or runs off the screen, and a thing that takes touches but runs off the screen or lies partly
/// under another. What a scroll view holds is left alone, since a player scrolls to it.
std::vector<std::string> LayoutFaults();

/// Fails the test for each of the `LayoutFaults` of the screen as it stands, naming the screen, and saves its
/// shot under that name when shots are asked for.
void ExpectLaidOutWell(const std::string& screen);

}  // namespace morvelle
