/*
 * Starts the colour as an empty but non-null text, which SetColor compares against.
 */
#include "ViewModels/QuantumSector.h"

namespace Bramblecast::ViewModels {

QuantumSector::QuantumSector()
    : _color(QLatin1String(""))
{
}

void QuantumSector::SetColor(const QString &value) { SetProperty(_color, value, QStringLiteral("Color")); }

} // namespace Bramblecast::ViewModels
