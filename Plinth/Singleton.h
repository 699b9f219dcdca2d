#pragma once
// Singleton<T>: a plain process-wide object, created on first use and kept until the process ends.
//
//   class PopupManager : public Marlow::Plinth::Singleton<PopupManager> { ... };
//   PopupManager::Instance().Show(...);
//
// Creation is safe against concurrent first access (a function-local static); every other use runs on
// the main thread. T needs a default constructor reachable from here: public, or protected with
// `friend class Singleton<T>;`.
namespace Marlow::Plinth {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace Marlow::Plinth
