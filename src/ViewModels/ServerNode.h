/*
 * Declares the server card view model: two text properties and three numeric gauges, each read by
 * a getter and written by a setter that reports changes through ViewModelBase. The gauges start at
 * 0, and these setters do not clamp them.
 */
#pragma once

#include "ViewModels/ViewModelBase.h"

namespace Bramblecast::ViewModels {

// One card of the server dashboard; the gauges are percentages.
class ServerNode : public ViewModelBase
{
public:
    ServerNode();

    const QString &Name() const { return _name; }
    void SetName(const QString &value);
    const QString &StatusColor() const { return _statusColor; }
    void SetStatusColor(const QString &value);
    double Cpu() const { return _cpu; }
    void SetCpu(double value);
    double Mem() const { return _mem; }
    void SetMem(double value);
    double TechDebt() const { return _techDebt; }
    void SetTechDebt(double value);

private:
    QString _name;
    QString _statusColor;
    double _cpu = 0;
    double _mem = 0;
    double _techDebt = 0;
};

} // namespace Bramblecast::ViewModels
