import QtQuick
import QtQuick.Controls
import Bramblecast

ApplicationWindow {
    id: root

    // The window's one view model; null until MainWindow sets it, and until then
    // every bound element keeps its own value.
    property QtObject dataContext: null

    title: "Bramblecast.exe - Quorvelin"
    width: 1200
    height: 700
    color: "#FF030303"
    font.family: FontFallback.firstInstalled("Consolas, Courier New, Monospace")
    // Applied by MainWindow before the window is shown: it opens maximised, and
    // 1200 x 700 is the size it restores to.
    readonly property int openingWindowState: Qt.WindowMaximized
    // For MainWindow, which steps the pulses with the simulation's timer.
    readonly property QtObject pulseClock: PulseClock

    function setTheme(parameter) {
        if (root.dataContext)
            root.dataContext.SetTheme.execute(parameter)
    }

    Shortcut { sequence: "F1"; onActivated: root.setTheme("0") }
    Shortcut { sequence: "F2"; onActivated: root.setTheme("1") }
    Shortcut { sequence: "F3"; onActivated: root.setTheme("2") }
    Shortcut { sequence: "F4"; onActivated: root.setTheme("3") }
    Shortcut { sequence: "F5"; onActivated: root.setTheme("4") }

    PageCarousel {
        id: carousel
        objectName: "DashboardCarousel"
        anchors.fill: parent

        SysAdminPage { dataContext: root.dataContext }
        AiResearchPage { dataContext: root.dataContext }
        StonksPage { dataContext: root.dataContext }
        DevOpsPage { dataContext: root.dataContext }
        QuantumSyncPage { dataContext: root.dataContext }
    }

    StealthMode {
        id: dropDown
        objectName: "DashboardDropDown"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: 150
        model: ["SysAdmin (F1)", "AI Research (F2)", "Stonks (F3)", "DevOps (F4)", "Quantum Sync (F5)"]
        // Only the user's picks write; the view model ignores an unchanged index.
        onActivated: (index) => {
            if (root.dataContext)
                root.dataContext.SelectedIndex = index
        }
    }

    // Both follow the view model's index once there is one.
    Binding {
        target: carousel
        property: "currentIndex"
        when: root.dataContext !== null
        value: root.dataContext ? root.dataContext.SelectedIndex : 0
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: dropDown
        property: "currentIndex"
        when: root.dataContext !== null
        value: root.dataContext ? root.dataContext.SelectedIndex : 0
        restoreMode: Binding.RestoreNone
    }
}
