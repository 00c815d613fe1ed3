#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QMap>

#include "zt_core/cubits/state_holder.h"

namespace zt_core {

template <typename T>
struct SingleSelectionState {
    std::optional<T> selected;
};

// One chosen value, or none.
template <typename T>
class SingleSelectionCubit : public Cubit<SingleSelectionState<T>> {
public:
    explicit SingleSelectionCubit(std::optional<T> selected = std::nullopt, QObject* parent = nullptr)
        : Cubit<SingleSelectionState<T>>(SingleSelectionState<T>{std::move(selected)}, parent) {}

    void select(T value) { this->emitState(SingleSelectionState<T>{std::move(value)}); }
    void trySelect(std::optional<T> value) {
        if (value) select(std::move(*value));
    }
    void remove() { this->emitState(SingleSelectionState<T>{std::nullopt}); }
};

// The chosen values in the order chosen. The list is shared between the
// states that select and remove emit, so a state kept from before such a
// call shows the change too; selectAll and clear start a new list.
template <typename T>
struct MultipleSelectionState {
    std::shared_ptr<QList<T>> selectedItems = std::make_shared<QList<T>>();

    bool hasSelected(const T& item) const { return selectedItems->contains(item); }
    bool hasAnySelected(const T& item) const { return hasSelected(item); }

    // Toggles the item in place and gives the state holding the same list.
    MultipleSelectionState select(const T& item) const {
        if (selectedItems->contains(item)) {
            selectedItems->removeOne(item);
        } else {
            selectedItems->append(item);
        }
        return MultipleSelectionState{selectedItems};
    }
};

template <typename T>
class MultipleSelectionCubit : public Cubit<MultipleSelectionState<T>> {
public:
    explicit MultipleSelectionCubit(QList<T> initial = {}, QObject* parent = nullptr)
        : Cubit<MultipleSelectionState<T>>(
              MultipleSelectionState<T>{std::make_shared<QList<T>>(std::move(initial))}, parent) {}

    void select(const T& item) { this->emitState(this->state().select(item)); }
    void selectAll(const QList<T>& items) {
        this->emitState(MultipleSelectionState<T>{std::make_shared<QList<T>>(items)});
    }
    void remove(const T& item) {
        auto list = this->state().selectedItems;
        if (!list->contains(item)) return;
        list->removeOne(item);
        this->emitState(MultipleSelectionState<T>{list});
    }
    void clear() { this->emitState(MultipleSelectionState<T>{std::make_shared<QList<T>>()}); }
    bool isEmpty() const { return this->state().selectedItems->isEmpty(); }
};

struct ToggleState {
    bool value = false;
};

class ToggleCubit : public Cubit<ToggleState> {
public:
    explicit ToggleCubit(ToggleState initial = {}, QObject* parent = nullptr) : Cubit<ToggleState>(initial, parent) {}

    void toggleState() { emitState(ToggleState{!state().value}); }
    void changeState(bool value) { emitState(ToggleState{value}); }
};

// A map of flags; the map is shared between the states that assignment emits.
template <typename K, typename V>
struct MapState {
    std::shared_ptr<QMap<K, V>> entries = std::make_shared<QMap<K, V>>();

    qsizetype length() const { return entries->size(); }
    bool isEmpty() const { return entries->isEmpty(); }
};

template <typename K, typename V>
class MapCubit : public Cubit<MapState<K, V>> {
public:
    explicit MapCubit(QMap<K, V> initial = {}, QObject* parent = nullptr)
        : Cubit<MapState<K, V>>(MapState<K, V>{std::make_shared<QMap<K, V>>(std::move(initial))}, parent) {}

    // The index assignment of the state holder.
    void set(const K& key, V value) {
        auto map = this->state().entries;
        map->insert(key, std::move(value));
        this->emitState(MapState<K, V>{map});
    }
    std::optional<V> operator[](const K& key) const {
        auto it = this->state().entries->constFind(key);
        if (it == this->state().entries->cend()) return std::nullopt;
        return *it;
    }
};

}  // namespace zt_core
