import QtQuick

// Shows one of its child pages, the one at `currentIndex`. On a change the page on
// screen fades out while the new one fades in; every other page is invisible, so it
// is neither laid out nor drawn.
Item {
    id: carousel

    property int currentIndex: 0
    property int fadeDuration: 400
    // Of the running cross-fade: 0 at its start, 1 at its end (and while none runs).
    property real fadeProgress: 1

    readonly property Item shownPage: pageAt(toIndex)
    readonly property bool fading: fade.running

    property int fromIndex: -1
    property int toIndex: -1
    property bool completed: false

    function pageAt(index) {
        return index >= 0 && index < children.length ? children[index] : null
    }

    function arrange() {
        for (let i = 0; i < children.length; ++i) {
            const page = children[i]
            const incoming = i === toIndex
            const outgoing = i === fromIndex && fade.running
            page.visible = incoming || outgoing
            page.opacity = incoming ? (fade.running ? fadeProgress : 1)
                                    : (outgoing ? 1 - fadeProgress : 1)
        }
    }

    function show(index) {
        if (!completed || index === toIndex)
            return
        // A change during a fade cuts it short: the page fading out goes at once,
        // the page fading in becomes the one that fades out.
        fade.stop()
        fromIndex = toIndex
        toIndex = index
        fadeProgress = 0
        if (pageAt(fromIndex) !== null)
            fade.start()
        else
            fadeProgress = 1
        arrange()
    }

    onCurrentIndexChanged: show(currentIndex)
    onFadeProgressChanged: arrange()

    NumberAnimation {
        id: fade
        target: carousel
        property: "fadeProgress"
        from: 0
        to: 1
        duration: carousel.fadeDuration
        easing.type: Easing.Linear
        onStopped: carousel.arrange()
    }

    Component.onCompleted: {
        for (let i = 0; i < children.length; ++i)
            children[i].anchors.fill = carousel
        toIndex = currentIndex
        completed = true
        arrange()
    }
}
