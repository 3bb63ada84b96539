import QtQuick
import QtQuick.Templates as T

// Quantum Sync: the pulsing warning, 300 flickering cells in 15 rows of 20
// filling the height between the two lines, and the message at the right.
Rectangle {
    id: page
    property QtObject dataContext: null
    color: "#000000"

    // Rows Auto, *, Auto inside the padding of 20.
    Item {
        id: pageGrid
        objectName: "quantumGrid"
        anchors.fill: parent
        anchors.margins: 20

        T.Label {
            id: warningLine
            objectName: "warningLine"
            width: pageGrid.width
            text: "[ WARNING ] SCHRÖDINGER'S BUG DETECTED: IT WORKS AND DOESN'T WORK"
            color: "#FF0044"
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.Wrap
            // The pulse dims the line by covering it with the page's black at
            // the complementary opacity: the same pixels as a translucent text,
            // but the text stays opaque and unchanged, which the software
            // renderer draws many times faster than translucent glyphs.
            Item {
                id: warningPulse
                objectName: "warningPulse"
                PulseAlert { }
            }
            Rectangle {
                anchors.fill: parent
                color: "#000000"
                opacity: 1 - warningPulse.opacity
            }
        }

        // Cells are placed from their index alone, so a recoloured cell never
        // moves or resizes anything else.
        Item {
            id: sectorList
            objectName: "sectorList"
            y: warningLine.height + 10
            width: pageGrid.width
            height: Math.max(0, pageGrid.height - y - 15 - messageLine.height)

            readonly property real cellWidth: width / 20
            readonly property real cellHeight: height / 15

            Repeater {
                model: page.dataContext ? page.dataContext.QuantumSectors : null
                delegate: Rectangle {
                    objectName: "quantumCell"
                    required property var modelData
                    required property int index
                    x: (index % 20) * sectorList.cellWidth + 1
                    y: Math.floor(index / 20) * sectorList.cellHeight + 1
                    width: Math.max(0, sectorList.cellWidth - 2)
                    height: Math.max(0, sectorList.cellHeight - 2)
                    radius: 2
                    color: modelData.Color
                }
            }
        }

        T.Label {
            id: messageLine
            objectName: "messageLine"
            anchors.right: pageGrid.right
            y: sectorList.y + sectorList.height + 15
            text: page.dataContext ? page.dataContext.QuantumMessage : ""
            textFormat: Text.PlainText
            color: "#00FFFF"
            font.pixelSize: 16
            font.family: "Consolas"
        }
    }
}
