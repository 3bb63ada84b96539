import QtQuick

// A repeating opacity pulse for the item it is placed in, through key frames with
// linear steps between them. It advances on PulseClock's 50 ms steps rather than on
// every display frame: without a GPU each frame costs about a whole small render,
// so a continuous 60 Hz pulse would decide the program's CPU use.
Item {
    id: pulse

    // [seconds, opacity] pairs in time order, the first at 0 and the last at `duration`.
    property var keyFrames: [[0, 1]]
    property real duration: 1
    // Milliseconds; tests hand in a clock of their own.
    property var clock: function () { return Date.now() }

    readonly property Item target: parent
    // Runs only while its element can be seen: a hidden page costs nothing.
    readonly property bool running: target !== null && target.visible
                                    && Window.visibility !== Window.Hidden
                                    && Window.visibility !== Window.Minimized

    // Never drawn, and skipped by positioners and layouts.
    visible: false
    width: 0
    height: 0

    property real startedAt: 0
    property bool counted: false

    function opacityAt(seconds) {
        const frames = keyFrames
        if (frames.length === 0)
            return 1
        let t = seconds > 0 ? seconds : 0
        if (duration > 0 && t >= duration)
            t = t % duration
        for (let i = 1; i < frames.length; ++i) {
            const a = frames[i - 1], b = frames[i]
            if (t <= b[0]) {
                const span = b[0] - a[0]
                return span > 0 ? a[1] + (b[1] - a[1]) * (t - a[0]) / span : b[1]
            }
        }
        return frames[frames.length - 1][1]
    }

    function elapsedSeconds() {
        const now = clock()
        if (now < startedAt)      // the wall clock went back: start the cycle again
            startedAt = now
        return (now - startedAt) / 1000
    }

    function step() {
        if (target !== null)
            target.opacity = opacityAt(elapsedSeconds())
    }

    function sync() {
        if (running === counted)
            return
        counted = running
        PulseClock.users += running ? 1 : -1
        if (running) {
            // Every showing starts the cycle at key time 0.
            startedAt = clock()
            step()
        }
    }

    onRunningChanged: sync()
    Component.onCompleted: sync()
    Component.onDestruction: {
        if (counted) {
            counted = false
            PulseClock.users -= 1
        }
    }

    Connections {
        target: PulseClock
        enabled: pulse.running
        function onTick() { pulse.step() }
    }
}
