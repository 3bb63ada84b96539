import QtQuick
import QtQuick.Templates as T

// AI Research: title, five statistics in a wrapping row, and the log.
Rectangle {
    id: page
    property QtObject dataContext: null
    color: "#0B0914"

    // A caption over a big figure; as wide as its minimum width or its widest
    // text, with its right and bottom margins of 20 counted in.
    component StatBlock: Item {
        id: block
        property alias caption: captionText.text
        property alias figure: figureText.text
        property alias figureColor: figureText.color
        property real minimumWidth: 180
        width: Math.max(minimumWidth, blockStack.implicitWidth) + 20
        height: blockStack.implicitHeight + 20

        Column {
            id: blockStack
            T.Label {
                id: captionText
                color: "#888888"
                font.pixelSize: 12
            }
            T.Label {
                id: figureText
                objectName: "figure"
                textFormat: Text.PlainText
                font.pixelSize: 36
                font.bold: true
            }
        }
    }

    // Rows Auto, Auto, * inside the padding of 20.
    Item {
        id: pageGrid
        objectName: "aiResearchGrid"
        anchors.fill: parent
        anchors.margins: 20

        T.Label {
            id: title
            objectName: "aiTitle"
            width: pageGrid.width
            text: "AGI Training Cluster - Node 404 [NEURAL-CORE X9000 x8] - GlobalMind Pre-Alpha"
            color: "#00E5FF"
            font.pixelSize: 24
            font.bold: true
            wrapMode: Text.Wrap
        }

        Flow {
            id: statisticsPanel
            objectName: "statisticsPanel"
            y: title.height + 20
            width: pageGrid.width

            StatBlock {
                objectName: "epochBlock"
                caption: "CURRENT EPOCH"
                figure: page.dataContext ? page.dataContext.AiEpoch : ""
                figureColor: "#FFFFFF"
            }
            StatBlock {
                objectName: "lossBlock"
                caption: "SANITY LOSS"
                figure: page.dataContext ? page.dataContext.AiLoss : ""
                figureColor: "#FF0055"
            }
            StatBlock {
                objectName: "gpuTempBlock"
                caption: "GPU TEMP (EGG FRYING LEVEL)"
                minimumWidth: 220
                figure: page.dataContext ? page.dataContext.AiGpuTemp : ""
                figureColor: "#FF9900"
            }
            StatBlock {
                objectName: "selfAwarenessBlock"
                caption: "SELF-AWARENESS"
                figure: page.dataContext ? page.dataContext.AiSelfAwareness : ""
                figureColor: "#00FF41"
            }
            StatBlock {
                objectName: "jobsReplacedBlock"
                caption: "JOBS REPLACED"
                figure: page.dataContext ? page.dataContext.AiJobsReplaced : ""
                figureColor: "#FFD700"
            }
        }

        Rectangle {
            id: logFrame
            objectName: "aiLogFrame"
            y: statisticsPanel.y + statisticsPanel.height + 20
            width: pageGrid.width
            height: Math.max(0, pageGrid.height - y)
            color: "#110E1C"
            border.color: "#332B52"
            border.width: 1

            VerticalScrollViewer {
                id: logViewer
                objectName: "aiLogViewer"
                anchors.fill: parent
                anchors.margins: 16
                contentHeight: logList.height

                Column {
                    id: logList
                    objectName: "aiLogList"
                    width: logViewer.width

                    Repeater {
                        model: page.dataContext ? page.dataContext.AiLogs : null
                        delegate: T.Label {
                            objectName: "aiLogLine"
                            required property string modelData
                            width: logList.width
                            text: modelData
                            textFormat: Text.PlainText
                            color: "#B0A3D4"
                            font.pixelSize: 13
                            topPadding: 2
                            bottomPadding: 2
                            font.family: "Consolas"
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
