/*
 * Builds fonts whose family lists include the Hangul families, so that Qt can take from those the
 * glyphs that the families before them lack.
 */
#include "ZLVFonts.h"

#include <QGuiApplication>

QStringList ZLVFonts::hangulFamilies()
{
    return {QStringLiteral("NanumBarunGothic"), QStringLiteral("Noto Sans CJK KR")};
}

QFont ZLVFonts::withHangul(const QFont& font)
{
    QFont named = font;
    QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    for (const QString& family : hangulFamilies()) {
        // A family already listed keeps its place, so a second pass adds nothing: {A} becomes {A,
        // NanumBarunGothic, Noto Sans CJK KR} and stays that way.
        if (!families.contains(family))
            families.append(family);
    }
    named.setFamilies(families);
    return named;
}

QFont ZLVFonts::documentFont(double pointSize, bool bold, bool fixedPitch)
{
    QFont font;
    font.setFamilies(fixedPitch ? QStringList{QStringLiteral("DejaVu Sans Mono")} + hangulFamilies() : hangulFamilies());
    font.setStyleHint(fixedPitch ? QFont::Monospace : QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void ZLVFonts::applyToApplication()
{
    QGuiApplication::setFont(withHangul(QGuiApplication::font()));
}
