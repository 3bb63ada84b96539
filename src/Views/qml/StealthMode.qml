import QtQuick
import QtQuick.Controls

// The nearly invisible drop-down: almost transparent, no background or border and
// dark grey text at rest; mostly opaque, dark grey with green text under the pointer.
// Everything else (height, arrow, pop-up list) is the style's own.
ComboBox {
    id: control

    // Pointer-over must work whatever the platform's hover default is.
    hoverEnabled: true
    opacity: hovered ? 0.8 : 0.1

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 32
        color: control.hovered ? "#FF222222" : "#00FFFFFF"
        border.color: "#00FFFFFF"
        border.width: 2
    }

    // The list is at least as wide as its longest entry, and grows to the left,
    // away from the window's right edge.
    Text {
        id: entriesProbe
        visible: false
        // The entry on display is drawn demi-bold.
        font: {
            const f = control.font
            return f.pixelSize > 0 ? Qt.font({ family: f.family, pixelSize: f.pixelSize, weight: Font.DemiBold })
                                   : Qt.font({ family: f.family, pointSize: f.pointSize, weight: Font.DemiBold })
        }
        text: (Array.isArray(control.model) ? control.model : []).join("\n")
    }
    readonly property real entriesWidth: Math.ceil(entriesProbe.implicitWidth) + 2 * 12
                                         + popup.leftPadding + popup.rightPadding + 2
    Binding {
        target: control.popup
        property: "width"
        value: Math.max(control.width, control.entriesWidth)
    }
    Binding {
        target: control.popup
        property: "x"
        value: control.width - control.popup.width
    }

    contentItem: Text {
        leftPadding: control.mirrored ? 1 : 12
        rightPadding: control.mirrored ? 10 : 1
        text: control.displayText
        font: control.font
        color: control.hovered ? "#FF00FF41" : "#FF333333"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
