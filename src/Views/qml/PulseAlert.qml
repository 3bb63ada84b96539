import QtQuick

// The alert pulse: placed inside an element, it takes that element's opacity
// from 1.0 down to 0.2 and back once a second, for as long as it is shown.
OpacityPulse {
    duration: 1
    keyFrames: [[0, 1.0], [0.5, 0.2], [1, 1.0]]
}
