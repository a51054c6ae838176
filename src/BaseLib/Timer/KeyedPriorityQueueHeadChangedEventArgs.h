// Arguments of the keyed priority queue's head-changed event: the head before and after the change.
#pragma once

namespace BaseLib {

template <class T>
class KeyedPriorityQueueHeadChangedEventArgs {
public:
    KeyedPriorityQueueHeadChangedEventArgs(T oldFirstElement, T newFirstElement)
        : m_oldFirstElement(oldFirstElement), m_newFirstElement(newFirstElement) {}

    const T& OldFirstElement() const { return m_oldFirstElement; }
    const T& NewFirstElement() const { return m_newFirstElement; }

private:
    T m_oldFirstElement;
    T m_newFirstElement;
};

}  // namespace BaseLib
