// The program's version, read from the version block the build embeds in
// each executable ("FileVersion" text such as 1.0.0.3).
#pragma once

#include <string>
#include <string_view>

namespace brenlow {

// Set once at start-up; 0 until then and when the file has no version block.
extern int VersionMajor;
extern int VersionMinor;
extern int VersionRelease;
extern int VersionBuild;

// Reads the FileVersion of the program file FileName into the four numbers;
// all four are 0 when the file cannot be read or carries no version block.
void GetFileVersionNumbers(const std::string& FileName, int& Major, int& Minor, int& Release, int& Build);

// The numbers of a FileVersion text: blanks at both ends are ignored; the
// parts before the first three dots give Major, Minor and Release, each only
// when its dot is there; the rest up to a fourth dot gives Build.
void ParseFileVersion(std::string_view Text, int& Major, int& Minor, int& Release, int& Build);

// The block as the build embeds it, for the version Text.
std::string VersionBlock(std::string_view Text);

} // namespace brenlow
