#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Bramblecast::Views {

// Resolves a comma-separated font fallback list to one installed family, since a
// QML font takes a single family name. "Monospace" stands for the system's fixed font.
class FontFallback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first installed family of the list; the system's fixed font when none is.
    Q_INVOKABLE static QString firstInstalled(const QString &fallbackList);
};

} // namespace Bramblecast::Views
