#include "BL_Version.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

namespace brenlow {

int VersionMajor = 0;
int VersionMinor = 0;
int VersionRelease = 0;
int VersionBuild = 0;

namespace {

// The block is "<marker>FileVersion=<text>\0". The marker is kept here with
// every byte shifted by one, so that this reader's own copy of it can never
// be taken for the block.
constexpr std::array<char, 20> ShiftedMarker = {'\x02', 'C', 's', 'f', 'o', 'm', 'p', 'x', 'W', 'f',
                                                 's', 't', 'j', 'p', 'o', 'C', 'm', 'p', 'd', 'l'};

std::string Marker()
{
    std::string marker;
    for (char c : ShiftedMarker)
        marker += static_cast<char>(c - 1);
    return marker + "FileVersion=";
}

int ReadNumber(std::string_view Part)
{
    int value = 0;
    std::from_chars(Part.data(), Part.data() + Part.size(), value);
    return value;
}

} // namespace

std::string VersionBlock(std::string_view Text)
{
    std::string block = Marker();
    block.append(Text);
    block += '\0';
    return block;
}

void ParseFileVersion(std::string_view Text, int& Major, int& Minor, int& Release, int& Build)
{
    Major = Minor = Release = Build = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!Text.empty() && blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && blank(Text.back()))
        Text.remove_suffix(1);
    for (int* part : {&Major, &Minor, &Release}) {
        const auto dot = Text.find('.');
        if (dot == std::string_view::npos)
            return;
        *part = ReadNumber(Text.substr(0, dot));
        Text.remove_prefix(dot + 1);
    }
    Build = ReadNumber(Text.substr(0, Text.find('.')));
}

void GetFileVersionNumbers(const std::string& FileName, int& Major, int& Minor, int& Release, int& Build)
{
    Major = Minor = Release = Build = 0;
    std::ifstream in(FileName, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    const std::streamsize size = in.tellg();
    if (size <= 0)
        return;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size))
        return;
    const std::string marker = Marker();
    const std::string_view all(bytes);
    const auto at = all.find(marker);
    if (at == std::string_view::npos)
        return;
    std::string_view text = all.substr(at + marker.size());
    text = text.substr(0, text.find('\0'));
    ParseFileVersion(text, Major, Minor, Release, Build);
}

} // namespace brenlow
