#include "desktop/Appearance.h"

#include "frontend/mirror/Fonts.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

namespace ostravel::desktop {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void installFontSubstitutes()
{
    const QString old = toQString(frontend::kOldSansFamily);
    QStringList sans;
    for (const std::string_view family : frontend::kSansStandIns)
        sans.append(toQString(family));
    if (QFont::substitutes(old) != sans) {
        QFont::removeSubstitutions(old);
        QFont::insertSubstitutions(old, sans);
    }
}

QColor toQColor(const runtime::Colour& colour)
{
    using Role = runtime::Colour::Role;
    const auto role = [](QPalette::ColorRole qtRole) {
        return QGuiApplication::palette().color(QPalette::Active, qtRole);
    };
    switch (colour.role) {
    case Role::Rgb:
        return QColor(colour.red, colour.green, colour.blue);
    case Role::Window:
        return role(QPalette::Base);
    case Role::ButtonFace:
        return role(QPalette::Button);
    case Role::ButtonText:
        return role(QPalette::ButtonText);
    case Role::HighlightText:
        return role(QPalette::HighlightedText);
    }
    // Reached only for a role outside the enumerators; falls back to the stored RGB.
    return QColor(colour.red, colour.green, colour.blue);
}

QFont toQFont(const runtime::Font& font, const QFont& base)
{
    QFont result = base;
    // An empty family or a size of zero or less keeps the base font's.
    if (!font.family.empty())
        result.setFamily(QString::fromStdString(font.family));
    if (font.pointSize > 0)
        result.setPixelSize(frontend::pixelsOfPoints(font.pointSize));
    return result;
}

Qt::Alignment toQtAlignment(runtime::Alignment alignment)
{
    // Text always sits at the top; only the horizontal part varies.
    switch (alignment) {
    case runtime::Alignment::Left:
        return Qt::AlignLeft | Qt::AlignTop;
    case runtime::Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case runtime::Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace ostravel::desktop
