/*
 * Implements the four text setters through SetProperty, which stores and announces only a value
 * that differs. The fields start empty but non-null, so setting an empty text raises nothing while
 * setting a null text raises a change.
 */
#include "ViewModels/TickerItem.h"

namespace Bramblecast::ViewModels {

TickerItem::TickerItem()
    : _symbol(QLatin1String("")), _price(QLatin1String("")), _change(QLatin1String("")), _color(QLatin1String(""))
{
}

void TickerItem::SetSymbol(const QString &value) { SetProperty(_symbol, value, QStringLiteral("Symbol")); }
void TickerItem::SetPrice(const QString &value) { SetProperty(_price, value, QStringLiteral("Price")); }
void TickerItem::SetChange(const QString &value) { SetProperty(_change, value, QStringLiteral("Change")); }
void TickerItem::SetColor(const QString &value) { SetProperty(_color, value, QStringLiteral("Color")); }

} // namespace Bramblecast::ViewModels
