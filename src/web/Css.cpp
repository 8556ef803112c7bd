#include "web/Css.h"

#include "frontend/mirror/Fonts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace ostravel::web {

namespace {

// What the desktop's default font measures on a Debian desktop.
constexpr int kDefaultPointSize = 9;

// A family name as CSS reads it: quoted, with a quote or backslash in it
// escaped, unless it is one plain word.
std::string cssFamilyName(std::string_view name, bool alwaysQuoted)
{
    const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    if (word && !alwaysQuoted)
        return std::string(name);
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string cssColour(const runtime::Colour& colour)
{
    using Role = runtime::Colour::Role;
    switch (colour.role) {
    case Role::Rgb:
        break;
    case Role::Window:
        return "Canvas";
    case Role::ButtonFace:
        return "ButtonFace";
    case Role::ButtonText:
        return "ButtonText";
    case Role::HighlightText:
        return "HighlightText";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return hex;
}

std::string cssFontFamily(const runtime::Font& font)
{
    // The game's own family is always quoted: any name it gives stays a name.
    std::string families =
        cssFamilyName(font.family.empty() ? frontend::kOldSansFamily : std::string_view(font.family), true);
    for (const std::string_view standIn : frontend::kSansStandIns)
        families += ", " + cssFamilyName(standIn, false);
    return families + ", sans-serif";
}

int cssPixelSize(const runtime::Font& font)
{
    return frontend::pixelsOfPoints(font.pointSize > 0 ? font.pointSize : kDefaultPointSize);
}

}  // namespace ostravel::web
