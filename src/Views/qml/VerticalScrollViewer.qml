import QtQuick

// Scrolls its content vertically by wheel and drag, never sideways, and draws
// no bar. When the content or the viewer changes size, the offset is pulled
// back so that no empty space is left below the content.
Flickable {
    id: viewer
    clip: true
    contentWidth: width
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    function keepInBounds() {
        const end = Math.max(0, contentHeight - height)
        if (contentY > end)
            contentY = end
    }
    onContentHeightChanged: keepInBounds()
    onHeightChanged: keepInBounds()
}
