#include "Views/FontFallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace Bramblecast::Views {

namespace {

QString SystemFixedFamily()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Platforms without a theme (offscreen) answer with the proportional default.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFont(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    return QFontInfo(font).family();
}

} // namespace

QString FontFallback::firstInstalled(const QString &fallbackList)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &entry : fallbackList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        if (name.compare(u"Monospace", Qt::CaseInsensitive) == 0)
            return SystemFixedFamily();
        // Only real families: fontconfig would also answer for substitutes.
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return SystemFixedFamily();
}

} // namespace Bramblecast::Views
