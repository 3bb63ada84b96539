import QtQuick
import QtQuick.Templates as T

// DevOps: one card per server node, wrapping and scrolling vertically.
Rectangle {
    id: page
    property QtObject dataContext: null
    color: "#1A1F2B"

    // A flat gauge whose track and fill fill the whole height.
    component Gauge: T.ProgressBar {
        id: gauge
        property color barColor
        from: 0
        to: 100
        // Nothing reacts to the pointer; without this every frame walks the
        // bars to deliver hover events.
        hoverEnabled: false
        height: 8
        background: Rectangle {
            color: "#151A24"
        }
        contentItem: Item {
            Rectangle {
                width: gauge.visualPosition * parent.width
                height: parent.height
                color: gauge.barColor
            }
        }
    }

    component GaugeCaption: T.Label {
        font.pixelSize: 10
        bottomPadding: 2
    }

    VerticalScrollViewer {
        id: serverViewer
        objectName: "serverViewer"
        anchors.fill: parent
        anchors.margins: 20
        contentHeight: serverPanel.height

        // Each card takes 320 plus a margin of 10 on every side: padding 10
        // and spacing 20 give the same places, floor(width / 340) a row.
        Flow {
            id: serverPanel
            objectName: "serverPanel"
            width: serverViewer.width
            padding: 10
            spacing: 20

            Repeater {
                model: page.dataContext ? page.dataContext.ServerNodes : null
                delegate: Rectangle {
                    id: card
                    objectName: "serverCard"
                    required property var modelData
                    width: 320
                    height: cardStack.implicitHeight + 32
                    color: "#252B38"
                    border.color: "#3D4554"
                    border.width: 1
                    radius: 8

                    Column {
                        id: cardStack
                        x: 16
                        y: 16
                        width: 288

                        // Columns * and Auto: the dot at the right end, centred
                        // on the name's line.
                        Item {
                            id: header
                            objectName: "header"
                            width: parent.width
                            height: Math.max(nodeName.implicitHeight, statusDot.height) + 10

                            T.Label {
                                id: nodeName
                                objectName: "nodeName"
                                text: card.modelData.Name
                                textFormat: Text.PlainText
                                color: "#FFFFFF"
                                font.pixelSize: 16
                                font.bold: true
                            }
                            Rectangle {
                                id: statusDot
                                objectName: "statusDot"
                                x: header.width - width
                                y: (header.height - 10 - height) / 2
                                width: 12
                                height: 12
                                radius: 6
                                color: card.modelData.StatusColor
                                PulseAlert { }
                            }
                        }

                        // A gauge's margins of 2 above and 10 below are the
                        // captions' paddings.
                        GaugeCaption {
                            text: "COFFEE LOAD"
                            color: "#8AA2C7"
                        }
                        Gauge {
                            objectName: "cpuGauge"
                            width: parent.width
                            value: card.modelData.Cpu
                            barColor: "#00D2FF"
                        }
                        GaugeCaption {
                            topPadding: 10
                            text: "MEMORY LEAK"
                            color: "#8AA2C7"
                        }
                        Gauge {
                            objectName: "memGauge"
                            width: parent.width
                            value: card.modelData.Mem
                            barColor: "#FF007B"
                        }
                        GaugeCaption {
                            topPadding: 10
                            text: "TECH DEBT"
                            color: "#FF5555"
                            font.bold: true
                        }
                        Gauge {
                            objectName: "techDebtGauge"
                            width: parent.width
                            value: card.modelData.TechDebt
                            barColor: "#FF0000"
                        }
                    }
                }
            }
        }
    }
}
