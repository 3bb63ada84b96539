import QtQuick

// Page frame: background and padding; the content comes with the page itself.
Rectangle {
    id: page
    property QtObject dataContext: null
    property real padding: 20
    color: "#1A1F2B"
}
