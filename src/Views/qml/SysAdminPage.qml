import QtQuick
import QtQuick.Templates as T

// SysAdmin: the terminal log on the left three fifths, status banner, three
// task bars and the matrix block on the right two fifths.
Rectangle {
    id: page
    property QtObject dataContext: null
    color: "#030303"

    // A flat bar whose track and fill fill the whole height.
    component TaskBar: T.ProgressBar {
        id: bar
        property color barColor
        from: 0
        to: 100
        // Nothing reacts to the pointer; without this every frame walks the
        // bars to deliver hover events.
        hoverEnabled: false
        height: 18
        background: Rectangle {
            color: "#222222"
        }
        contentItem: Item {
            Rectangle {
                width: bar.visualPosition * parent.width
                height: parent.height
                color: bar.barColor
            }
        }
    }

    component TaskCaption: T.Label {
        font.pixelSize: 14
        font.bold: true
    }

    // Columns 3* and 2* inside the padding of 15.
    Item {
        id: pageGrid
        objectName: "sysAdminGrid"
        anchors.fill: parent
        anchors.margins: 15

        Rectangle {
            id: terminalFrame
            objectName: "terminalFrame"
            width: Math.max(0, pageGrid.width * 3 / 5 - 15)
            height: pageGrid.height
            color: "#0A0A0A"
            border.color: "#00FF41"
            border.width: 1
            radius: 5

            VerticalScrollViewer {
                id: logScrollViewer
                objectName: "LogScrollViewer"
                anchors.fill: parent
                anchors.margins: 16
                contentHeight: terminalList.height

                Column {
                    id: terminalList
                    objectName: "terminalList"
                    width: logScrollViewer.width

                    Repeater {
                        model: page.dataContext ? page.dataContext.TerminalLogs : null
                        delegate: T.Label {
                            objectName: "terminalLine"
                            required property string modelData
                            text: modelData
                            textFormat: Text.PlainText
                            color: "#00FF41"
                            font.pixelSize: 14
                            topPadding: 1.5
                            bottomPadding: 1.5
                        }
                    }
                }
            }
        }

        // Rows Auto, Auto, *, Auto; the fourth holds nothing, so it is 0 high.
        Item {
            id: rightColumn
            objectName: "rightColumn"
            x: pageGrid.width * 3 / 5
            width: pageGrid.width * 2 / 5
            height: pageGrid.height

            Rectangle {
                id: statusBanner
                objectName: "statusBanner"
                width: parent.width
                height: statusText.implicitHeight + 34
                color: "#1A0005"
                border.color: "#FF003C"
                border.width: 2
                radius: 5

                T.Label {
                    id: statusText
                    objectName: "statusText"
                    // Centred while it fits; a wider text starts at the left edge.
                    x: 17 + Math.max(0, (statusBanner.width - 34 - implicitWidth) / 2)
                    y: 17
                    text: page.dataContext ? page.dataContext.SystemStatus : ""
                    textFormat: Text.PlainText
                    color: "#FF003C"
                    font.pixelSize: 18
                    font.bold: true
                }
            }

            Item {
                id: taskStack
                objectName: "taskStack"
                y: statusBanner.height + 20
                width: parent.width
                height: bar3.y + bar3.height + 15

                TaskCaption {
                    id: caption1
                    text: "[ TASK 1 ] DOWNLOADING MORE RAM..."
                    color: "#00E5FF"
                }
                TaskBar {
                    id: bar1
                    objectName: "taskBar1"
                    y: caption1.y + caption1.height + 5
                    width: parent.width
                    value: page.dataContext ? page.dataContext.ProgressBar1 : 0
                    barColor: "#00E5FF"
                }
                TaskCaption {
                    id: caption2
                    y: bar1.y + bar1.height + 15
                    text: "[ TASK 2 ] DELETING BROWSER HISTORY"
                    color: "#FFD700"
                }
                TaskBar {
                    id: bar2
                    objectName: "taskBar2"
                    y: caption2.y + caption2.height + 5
                    width: parent.width
                    value: page.dataContext ? page.dataContext.ProgressBar2 : 0
                    barColor: "#FFD700"
                }
                TaskCaption {
                    id: caption3
                    y: bar2.y + bar2.height + 15
                    text: "[ TASK 3 ] UPLOADING VIRUS TO ALIEN MOTHERSHIP"
                    color: "#FF00FF"
                }
                TaskBar {
                    id: bar3
                    objectName: "taskBar3"
                    y: caption3.y + caption3.height + 5
                    width: parent.width
                    value: page.dataContext ? page.dataContext.ProgressBar3 : 0
                    barColor: "#FF00FF"
                }
            }

            Rectangle {
                id: matrixFrame
                objectName: "matrixFrame"
                y: taskStack.y + taskStack.height + 15
                width: parent.width
                height: Math.max(0, rightColumn.height - y - 15)
                color: "#051105"
                border.color: "#005522"
                border.width: 1

                T.Label {
                    id: matrixDisplay
                    objectName: "matrixDisplay"
                    x: 6
                    y: 6
                    width: Math.max(0, matrixFrame.width - 12)
                    height: Math.max(0, matrixFrame.height - 12)
                    text: page.dataContext ? page.dataContext.MatrixCode : ""
                    textFormat: Text.PlainText
                    // #00AA33 at the pulse's opacity over the frame's #051105:
                    // the same pixels as a translucent text, but drawn at full
                    // opacity, which the software renderer does many times faster.
                    color: Qt.rgba((5 - 5 * shade) / 255,
                                   (17 + (170 - 17) * shade) / 255,
                                   (5 + (51 - 5) * shade) / 255, 1)

                    // The pulse is taken with each new text, so the block is
                    // drawn once per text rather than once per pulse step; without
                    // new texts it follows every third step.
                    property real shade: 1
                    property int staleSteps: 0
                    // A handler without parameters: the new text is not copied
                    // into the script engine.
                    Connections {
                        target: matrixDisplay
                        function onTextChanged() {
                            matrixDisplay.shade = matrixPulse.opacity
                            matrixDisplay.staleSteps = 0
                        }
                    }
                    font.pixelSize: 12
                    // Capital letters and digits only: nothing to shape in a text
                    // that is replaced ten times a second.
                    font.preferShaping: false
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignJustify
                    // Only the whole lines that fit the frame are drawn.
                    maximumLineCount: Math.max(1, Math.floor(height / matrixMetrics.height))

                    FontMetrics {
                        id: matrixMetrics
                        font: matrixDisplay.font
                    }
                    // Carries the MatrixRain pulse; it draws nothing itself.
                    Item {
                        id: matrixPulse
                        objectName: "matrixPulse"
                        MatrixRain { }
                        onOpacityChanged: {
                            if (++matrixDisplay.staleSteps >= 3) {
                                matrixDisplay.shade = opacity
                                matrixDisplay.staleSteps = 0
                            }
                        }
                    }
                }
            }
        }
    }
}
