// The maker's web site, a build setting (BRENLOW_WEBSITE in CMake).
#pragma once

#include <QString>

namespace brenlow {

// The address the links open, such as "https://brenlow.example.org".
[[nodiscard]] QString WebsiteAddress();
// The address as the program shows it: without its scheme and final "/".
[[nodiscard]] QString WebsiteText();

} // namespace brenlow
