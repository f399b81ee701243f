#pragma once

#include <QObject>

namespace qz::vcl {

// The loading state of a component whose form file is being read. The form reader marks each
// object it creates (and its root) with beginLoading() before it assigns anything, and when the
// whole file has been read and its references resolved it calls finishLoading(), which clears the
// mark and calls Loaded() once. While the mark is set a component may defer work that depends on
// other components of the file (containers do not arrange their children, tab orders wait).
class Loadable {
public:
    virtual ~Loadable() = default;

    bool isLoading() const { return m_loading; }
    void beginLoading() { m_loading = true; }
    void finishLoading() {
        m_loading = false;
        Loaded();
    }
    // Clears the mark without calling Loaded(): the file was refused.
    void cancelLoading() { m_loading = false; }

protected:
    Loadable() = default;
    Loadable(const Loadable&) = default;
    Loadable& operator=(const Loadable&) = default;

    // Runs once after the form file was read. Overrides call the base class's Loaded() first.
    virtual void Loaded() {}

private:
    bool m_loading = false;
};

// True when `object` is a Loadable that is being loaded.
inline bool isLoading(const QObject* object) {
    const auto* loadable = dynamic_cast<const Loadable*>(object);
    return loadable && loadable->isLoading();
}

} // namespace qz::vcl
