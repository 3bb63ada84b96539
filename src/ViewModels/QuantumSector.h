#pragma once

#include "ViewModels/ViewModelBase.h"

namespace Bramblecast::ViewModels {

// One cell of the quantum grid.
class QuantumSector : public ViewModelBase
{
public:
    QuantumSector();

    const QString &Color() const { return _color; }
    void SetColor(const QString &value);

private:
    QString _color;
};

} // namespace Bramblecast::ViewModels
