pragma Singleton
import QtQuick

// One shared 50 ms step for every pulse, so that all of them change in the same
// frame. The window hands it the simulation's own timer, so the pulses also land
// in the frames the data updates cause anyway.
QtObject {
    id: clock

    signal tick()

    // Pulses that are running; without any, the clock's own timer stays off.
    property int users: 0
    // Set when an outside timer calls tick(); the clock's own timer then stays off.
    property bool driven: false

    readonly property Timer timer: Timer {
        interval: 50
        repeat: true
        running: !clock.driven && clock.users > 0
        onTriggered: clock.tick()
    }
}
