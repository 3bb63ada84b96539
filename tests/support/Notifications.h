#pragma once

#include "ViewModels/ViewModelBase.h"

#include <QString>

#include <vector>

namespace Bramblecast::Tests {

// Records the property names a view model reports, for as long as it lives.
class Notifications
{
public:
    explicit Notifications(ViewModels::ViewModelBase &source)
        : m_source(source),
          m_handler([this](ViewModels::ViewModelBase *, const ViewModels::PropertyChangedEventArgs &e) {
              names.push_back(e.PropertyName);
          })
    {
        m_source.AddPropertyChanged(m_handler);
    }
    ~Notifications() { m_source.RemovePropertyChanged(m_handler); }
    Notifications(const Notifications &) = delete;
    Notifications &operator=(const Notifications &) = delete;

    std::vector<QString> names;

private:
    ViewModels::ViewModelBase &m_source;
    ViewModels::PropertyChangedHandler m_handler;
};

} // namespace Bramblecast::Tests
