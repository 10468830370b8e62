#pragma once

// Base of every manager: the one process-wide instance of T, built on first use.
// No locking: managers are only used from the engine's frame-loop thread.
template <class T>
class CSingleton {
public:
    static T* GetSingleton() {
        if (m_pSingleton == nullptr) m_pSingleton = new T();
        return m_pSingleton;
    }

    // Empties the holder too, so a later GetSingleton builds a fresh instance
    // instead of handing out the deleted one.
    static void DestroySingleton() {
        T* instance = m_pSingleton;
        m_pSingleton = nullptr;
        delete instance;
    }

protected:
    CSingleton() = default;

private:
    inline static T* m_pSingleton = nullptr;
};
