#include "desktop/Appearance.h"

#include <QStringList>

namespace ostravel::desktop {

void installFontSubstitutes()
{
    // Metric-compatible or close to the old bitmap sans first; DejaVu Sans is
    // always there on Debian (fonts-dejavu-core).
    const QStringList sans{"Liberation Sans", "Arimo", "DejaVu Sans"};
    if (QFont::substitutes("MS Sans Serif") != sans) {
        QFont::removeSubstitutions("MS Sans Serif");
        QFont::insertSubstitutions("MS Sans Serif", sans);
    }
}

QColor toQColor(const runtime::Colour& colour, const QPalette& palette)
{
    using Role = runtime::Colour::Role;
    switch (colour.role) {
    case Role::Rgb:
        return QColor(colour.red, colour.green, colour.blue);
    case Role::Window:
        return palette.color(QPalette::Active, QPalette::Base);
    case Role::ButtonFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case Role::ButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case Role::HighlightText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    return QColor(colour.red, colour.green, colour.blue);
}

QFont toQFont(const runtime::Font& font, const QFont& base)
{
    QFont result = base;
    if (!font.family.empty())
        result.setFamily(QString::fromStdString(font.family));
    // The layout is in pixels of 1/96 inch (15 twips), so points become
    // pixels at that same rate: text keeps its size relative to the controls
    // whatever resolution the display claims.
    if (font.pointSize > 0)
        result.setPixelSize((font.pointSize * 4 + 1) / 3);
    return result;
}

Qt::Alignment toQtAlignment(runtime::Alignment alignment)
{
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
