import QtQuick

Window {
    property QtObject dataContext: null
}
