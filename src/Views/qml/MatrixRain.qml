import QtQuick

// The matrix pulse: placed inside a text, it takes the text's opacity from 0.4
// up to 1.0 and back every three seconds, for as long as it is shown.
OpacityPulse {
    duration: 3
    keyFrames: [[0, 0.4], [1.5, 1.0], [3, 0.4]]
}
