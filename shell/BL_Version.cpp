/*
 * Finds the version text inside an executable and splits it into four numbers.
 * GetFileVersionNumbers learns the size by opening the file at its end, tries VersionSection for
 * the small ELF section, and reads the whole file when that gives nothing. It then looks for the
 * marker in those bytes and passes the text up to the next NUL to ParseFileVersion. VersionBlock
 * builds its block from the same Marker, so what is written and what is searched for stay alike.
 */
#include "BL_Version.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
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
    // from_chars leaves value alone when no digit comes first or the number overflows, so both
    // give 0; it stops at the first other character, so "3rc" gives 3.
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
    // Each pass cuts its part and the dot off Text. With "1.2", Major becomes 1, then "2" has no
    // dot and the return leaves Minor, Release and Build at 0.
    for (int* part : {&Major, &Minor, &Release}) {
        const auto dot = Text.find('.');
        if (dot == std::string_view::npos)
            return;
        *part = ReadNumber(Text.substr(0, dot));
        Text.remove_prefix(dot + 1);
    }
    Build = ReadNumber(Text.substr(0, Text.find('.')));
}

namespace {

// Count bytes at Offset of the file, or nothing when they are not all there.
std::optional<std::string> ReadAt(std::ifstream& In, std::uint64_t Offset, std::uint64_t Count, std::uint64_t Size)
{
    // Offset is checked first so that Size - Offset cannot wrap; adding Offset and Count instead
    // could overflow on values taken from the file's headers.
    if (Offset > Size || Count > Size - Offset)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(Count), '\0');
    // A failed earlier read leaves failbit set, and seekg would then not move.
    In.clear();
    In.seekg(static_cast<std::streamoff>(Offset));
    if (!In.read(bytes.data(), static_cast<std::streamsize>(Count)))
        return std::nullopt;
    return bytes;
}

// The contents of the section that holds the block, when the file is a
// 64-bit ELF program that has one: a few hundred bytes instead of the file.
std::optional<std::string> VersionSection(std::ifstream& In, std::uint64_t Size)
{
    const auto header = ReadAt(In, 0, sizeof(Elf64_Ehdr), Size);
    if (!header || header->compare(0, SELFMAG, ELFMAG) != 0 || (*header)[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    Elf64_Ehdr eh;
    std::memcpy(&eh, header->data(), sizeof eh);
    // The index test also turns away an e_shnum of 0, and it keeps section() inside the table read
    // below.
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shstrndx >= eh.e_shnum)
        return std::nullopt;
    const auto table = ReadAt(In, eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(Elf64_Shdr), Size);
    if (!table)
        return std::nullopt;
    const auto section = [&](unsigned Index) {
        Elf64_Shdr sh;
        std::memcpy(&sh, table->data() + Index * sizeof(Elf64_Shdr), sizeof sh);
        return sh;
    };
    const Elf64_Shdr names = section(eh.e_shstrndx);
    const auto nameBytes = ReadAt(In, names.sh_offset, names.sh_size, Size);
    if (!nameBytes)
        return std::nullopt;
    constexpr std::string_view wanted = ".brenlow_version";
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = section(i);
        // The offset is checked before use, and c_str() ends the last name with a NUL even if the
        // table does not. A SHT_NOBITS section takes no bytes in the file, so there is nothing to
        // read.
        if (sh.sh_name < nameBytes->size() && std::string_view(nameBytes->c_str() + sh.sh_name) == wanted)
            return sh.sh_type == SHT_NOBITS ? std::nullopt : ReadAt(In, sh.sh_offset, sh.sh_size, Size);
    }
    return std::nullopt;
}

} // namespace

void GetFileVersionNumbers(const std::string& FileName, int& Major, int& Minor, int& Release, int& Build)
{
    Major = Minor = Release = Build = 0;
    std::ifstream in(FileName, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    const std::streamsize size = in.tellg();
    if (size <= 0)
        return;
    // Any other file is searched whole.
    const auto bytesInFile = static_cast<std::uint64_t>(size);
    std::optional<std::string> found = VersionSection(in, bytesInFile);
    if (!found)
        found = ReadAt(in, 0, bytesInFile, bytesInFile);
    if (!found)
        return;
    const std::string& bytes = *found;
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
