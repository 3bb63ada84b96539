/*
 * Declares the stock card view model: four text properties, each with a getter that returns a
 * reference to the field and a setter that reports changes by property name.
 */
#pragma once

#include "ViewModels/ViewModelBase.h"

namespace Bramblecast::ViewModels {

// One card of the stock dashboard.
class TickerItem : public ViewModelBase
{
public:
    TickerItem();

    const QString &Symbol() const { return _symbol; }
    void SetSymbol(const QString &value);
    const QString &Price() const { return _price; }
    void SetPrice(const QString &value);
    const QString &Change() const { return _change; }
    void SetChange(const QString &value);
    const QString &Color() const { return _color; }
    void SetColor(const QString &value);

private:
    QString _symbol;
    QString _price;
    QString _change;
    QString _color;
};

} // namespace Bramblecast::ViewModels
