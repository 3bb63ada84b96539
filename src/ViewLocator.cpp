/*
 * Builds views for the application-wide data template: a MainWindow for the main view model, or a
 * QML Text item naming the object's type for anything else. The text items come from one QML
 * engine that is created on first use and then kept.
 */
#include "ViewLocator.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <cxxabi.h>
#include <cstdlib>

namespace Bramblecast {

QString AnyObject::FullTypeName() const
{
    if (!m_type)
        return {};
    int status = 0;
    // On failure the status is nonzero and the mangled name is used instead; std::free then
    // receives the null pointer, which it accepts.
    char *demangled = abi::__cxa_demangle(m_type->name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : m_type->name());
    std::free(demangled);
    return name.replace(QStringLiteral("::"), QStringLiteral("."));
}

ViewLocator::ViewLocator() = default;
ViewLocator::~ViewLocator() = default;

std::unique_ptr<QObject> ViewLocator::BuildView(AnyObject data)
{
    if (dynamic_cast<const ViewModels::MainWindowViewModel *>(data.ViewModel()))
        return std::make_unique<Views::MainWindow>();

    if (!m_textEngine)
        m_textEngine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_textEngine.get());
    component.setData("import QtQuick\nText {}\n", QUrl());
    // The caller owns the item, but it was created in m_textEngine, hence the header's rule that
    // it must not outlive the locator.
    std::unique_ptr<QObject> text(component.create());
    if (!text)
        qFatal("ViewLocator: %s", qPrintable(component.errorString()));
    text->setProperty("text", QStringLiteral("Not Found: ") + data.FullTypeName());
    return text;
}

bool ViewLocator::Accepts(AnyObject data) const
{
    return data.ViewModel() != nullptr;
}

} // namespace Bramblecast
