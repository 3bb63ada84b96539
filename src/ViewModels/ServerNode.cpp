/*
 * Implements ServerNode's setters, each storing through SetProperty under the property's name, so
 * listeners hear of a change only when the value differs. The text fields start as empty, non-null
 * strings.
 */
#include "ViewModels/ServerNode.h"

namespace Bramblecast::ViewModels {

ServerNode::ServerNode()
    : _name(QLatin1String("")), _statusColor(QLatin1String(""))
{
}

void ServerNode::SetName(const QString &value) { SetProperty(_name, value, QStringLiteral("Name")); }
void ServerNode::SetStatusColor(const QString &value) { SetProperty(_statusColor, value, QStringLiteral("StatusColor")); }
void ServerNode::SetCpu(double value) { SetProperty(_cpu, value, QStringLiteral("Cpu")); }
void ServerNode::SetMem(double value) { SetProperty(_mem, value, QStringLiteral("Mem")); }
void ServerNode::SetTechDebt(double value) { SetProperty(_techDebt, value, QStringLiteral("TechDebt")); }

} // namespace Bramblecast::ViewModels
