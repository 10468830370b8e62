#pragma once

#include <memory>

// A non-owning pointer to a world object that reads null once the object is destroyed,
// for objects that refer to others the object manager may free (a snow layer, a flame).
template <class T>
class CObjectHandle {
public:
    CObjectHandle() = default;
    CObjectHandle(T* object) { Reset(object); }  // NOLINT: implicit on purpose
    CObjectHandle& operator=(T* object) {
        Reset(object);
        return *this;
    }

    void Reset(T* object = nullptr) {
        m_pObject = object;
        m_token = object ? object->GetAliveToken() : std::weak_ptr<const void>();
    }
    T* Get() const { return m_token.expired() ? nullptr : m_pObject; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* m_pObject = nullptr;
    std::weak_ptr<const void> m_token;
};
