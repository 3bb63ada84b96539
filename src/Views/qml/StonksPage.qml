import QtQuick
import QtQuick.Templates as T

// Stonks: title, strategy banner and the ticker cards, wrapping and
// scrolling vertically.
Rectangle {
    id: page
    property QtObject dataContext: null
    color: "#050505"

    // A ticker's change, drawn as one line of text. The emoji that start it
    // are texts of their own that never change: the colour emoji font's glyphs
    // are decoded from PNG each time a text holding one is laid out or drawn
    // anew, which would be most of the page's cost.
    component ChangeLine: Item {
        id: line
        property string change
        property color color
        // 1: the rocket, 2: the falling chart, 0: neither.
        readonly property int prefix: change.startsWith("\u{1F680}") ? 1
                                    : change.startsWith("\u{1F4C9}") ? 2 : 0
        readonly property Item prefixText: prefix === 1 ? rocket : prefix === 2 ? chart : null
        readonly property string text: prefixText ? prefixText.text + rest.text : rest.text
        // The shown parts sit on one baseline and make one line's height, as
        // in a single line of text.
        readonly property real baselineY: Math.max(rest.baselineOffset,
                                                  prefixText ? prefixText.baselineOffset : 0)
        implicitWidth: rest.x + rest.implicitWidth
        implicitHeight: Math.max(rest.y + rest.implicitHeight,
                                 prefixText ? prefixText.y + prefixText.implicitHeight : 0)

        // Colour emoji ignore the text colour, so theirs is never set.
        T.Label {
            id: rocket
            y: line.baselineY - baselineOffset
            visible: line.prefix === 1
            text: "\u{1F680}"
            font.pixelSize: 14
        }
        T.Label {
            id: chart
            y: line.baselineY - baselineOffset
            visible: line.prefix === 2
            text: "\u{1F4C9}"
            font.pixelSize: 14
        }
        T.Label {
            id: rest
            objectName: "changeRest"
            x: line.prefixText ? line.prefixText.advance.width : 0
            y: line.baselineY - baselineOffset
            text: line.prefixText ? line.change.substring(2) : line.change
            textFormat: Text.PlainText
            // Digits, signs and separators: nothing to shape, and it changes often.
            font.preferShaping: false
            color: line.color
            font.pixelSize: 14
        }
    }

    // Rows Auto, Auto, * inside the padding of 10.
    Item {
        id: pageGrid
        objectName: "stonksGrid"
        anchors.fill: parent
        anchors.margins: 10

        T.Label {
            id: title
            objectName: "stonksTitle"
            x: 5
            y: 5
            width: Math.max(0, pageGrid.width - 10)
            text: "DIAMOND HANDS TRADING ENGINE 🚀 : ACTIVE"
            color: "#00FF00"
            font.pixelSize: 16
            font.bold: true
        }

        Rectangle {
            id: strategyBanner
            objectName: "strategyBanner"
            x: 5
            y: title.y + title.height + 5
            width: Math.max(0, pageGrid.width - 10)
            height: strategyText.implicitHeight + 12
            color: "#1A0005"
            border.color: "#FF003C"
            border.width: 1

            T.Label {
                id: strategyText
                x: 6 + Math.max(0, (strategyBanner.width - 12 - implicitWidth) / 2)
                y: 6
                text: "CURRENT TRADING STRATEGY: BUY HIGH, SELL LOW"
                color: "#FF003C"
                font.pixelSize: 14
                font.bold: true
            }
        }

        VerticalScrollViewer {
            id: cardViewer
            objectName: "cardViewer"
            y: strategyBanner.y + strategyBanner.height + 10
            width: pageGrid.width
            height: Math.max(0, pageGrid.height - y)
            contentHeight: tickerPanel.height

            // Each card takes 180 plus a margin of 5 on every side: padding 5
            // and spacing 10 give the same places, floor(width / 190) a row.
            Flow {
                id: tickerPanel
                objectName: "tickerPanel"
                width: cardViewer.width
                padding: 5
                spacing: 10

                Repeater {
                    model: page.dataContext ? page.dataContext.Tickers : null
                    delegate: Rectangle {
                        id: card
                        objectName: "tickerCard"
                        required property var modelData
                        width: 180
                        height: cardStack.implicitHeight + 22
                        color: "#111111"
                        border.color: "#333333"
                        border.width: 1

                        Column {
                            id: cardStack
                            x: 11
                            y: 11
                            width: 158
                            T.Label {
                                objectName: "symbol"
                                text: card.modelData.Symbol
                                textFormat: Text.PlainText
                                color: "#CCCCCC"
                                font.pixelSize: 18
                                font.bold: true
                            }
                            T.Label {
                                objectName: "price"
                                text: card.modelData.Price
                                textFormat: Text.PlainText
                                font.preferShaping: false
                                color: card.modelData.Color
                                font.pixelSize: 24
                                font.bold: true
                            }
                            ChangeLine {
                                objectName: "change"
                                change: card.modelData.Change
                                color: card.modelData.Color
                            }
                        }
                    }
                }
            }
        }
    }
}
