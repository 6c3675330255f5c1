// An ordered list of items (sets of the game, builds of a set) with exactly one current item:
// it restores the current index, shows only the current item, steps forward and back, keeps the
// previous item visible for a while after a move, and announces every change.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks {

template <class T>
class ConsecutiveItemsManager : public Behaviour {
public:
    // Authored: collect the items from this node's subtree in the creation hook.
    bool getItemsFromChildren = false;
    // Authored: the start hook calls Initialize().
    bool initOnStart = true;
    // Replaced in the creation hook by the saved index.
    int currentItemIndex = 0;
    // Authored: seconds of scaled time the previous item stays active after a move.
    float deactivateDelay = 0;
    // The items in order; authored, or collected when getItemsFromChildren is set.
    std::vector<Ref<T>> itemsArray;
    // (index, progress, item): on every change of the current item and at initialization.
    Signal<int, float, T*> onCurrentItemChanged;
    // Once per Initialize(), before its first onCurrentItemChanged.
    Signal<T*> onInitialized;
    // False while the previous item's deactivation is pending; moves are ignored meanwhile.
    bool deactivateDelayDone = true;

    void OnCreate() override {
        currentItemIndex = LoadCurrentItemIndex();
        if (getItemsFromChildren) {
            std::vector<T*> found;
            node().template GetComponentsInChildren<T>(found, true);
            itemsArray.assign(found.begin(), found.end());
        }
        KeepIndexInList();
    }

    void OnStart() override {
        if (initOnStart) Initialize();
    }

    // Listeners bound in scene data stay; those added by code go, as their owners re-subscribe.
    void OnDisable() override {
        onCurrentItemChanged.RemoveAllListeners();
        onInitialized.RemoveAllListeners();
    }

    void Reflect(Fields& f) override {
        f("getItemsFromChildren", getItemsFromChildren);
        f("initOnStart", initOnStart);
        f("currentItemIndex", currentItemIndex);
        f("deactivateDelay", deactivateDelay);
        f("itemsArray", itemsArray);
        f("onCurrentItemChanged", onCurrentItemChanged);
        f("onInitialized", onInitialized);
        f.Method("Initialize", &ConsecutiveItemsManager::Initialize);
        f.Method("MoveToNextItem", &ConsecutiveItemsManager::MoveToNextItem);
        f.Method("MoveToPreviousItem", &ConsecutiveItemsManager::MoveToPreviousItem);
    }

    // Shows the current item only and announces it.
    void Initialize() {
        if (itemsArray.empty()) return;
        KeepIndexInList();
        for (std::size_t i = 0; i < itemsArray.size(); ++i)
            if (T* item = itemsArray[i].get()) item->node().SetActive(static_cast<int>(i) == currentItemIndex);
        onInitialized.Invoke(GetCurrentItem());
        OnCurrentItemChanged();
    }

    // One step forward; after the last item comes the first, announced twice.
    virtual void MoveToNextItem() {
        if (!BeginMove()) return;
        if (++currentItemIndex >= GetTotalItemCount()) {
            currentItemIndex = 0;
            OnCurrentItemChanged();
        }
        EndMove();
    }

    // One step back; the first item stays current and is announced twice.
    void MoveToPreviousItem() {
        if (!BeginMove()) return;
        if (--currentItemIndex < 0) {
            currentItemIndex = 0;
            OnCurrentItemChanged();
        }
        EndMove();
    }

    // The current item, or nullptr when there is none.
    T* GetCurrentItem() const {
        if (currentItemIndex < 0 || currentItemIndex >= GetTotalItemCount()) return nullptr;
        return itemsArray[static_cast<std::size_t>(currentItemIndex)].get();
    }
    int GetCurrentItemIndex() const { return currentItemIndex; }
    int GetTotalItemCount() const { return static_cast<int>(itemsArray.size()); }
    // index / count: 0 for the first item, never 1.
    float GetProgressNormalized() const {
        if (itemsArray.empty()) return 0;
        return static_cast<float>(currentItemIndex) / static_cast<float>(itemsArray.size());
    }

protected:
    // The saved index of the current item.
    virtual int LoadCurrentItemIndex() = 0;

    virtual void OnCurrentItemChanged() {
        onCurrentItemChanged.Invoke(currentItemIndex, GetProgressNormalized(), GetCurrentItem());
    }

private:
    // A saved index from other content (fewer items than the save refers to) or a damaged save
    // would read past the list; the first item stands in for it.
    void KeepIndexInList() {
        if (currentItemIndex < 0 || currentItemIndex >= GetTotalItemCount()) currentItemIndex = 0;
    }

    // Schedules the deactivation of the item that is current now, or refuses the move while
    // the previous one is still pending. A move that ends on the same item (back from the
    // first, or round a one-item list) leaves it current, so the delayed step must not hide it:
    // its balls would run on over dark pieces that pay nothing.
    bool BeginMove() {
        if (!deactivateDelayDone || itemsArray.empty()) return false;
        deactivateDelayDone = false;
        KorvaneUtils::Delay(*this, deactivateDelay, [this, previous = Ref<T>(GetCurrentItem())] {
            deactivateDelayDone = true;
            if (previous && previous.get() != GetCurrentItem()) previous->node().SetActive(false);
        });
        return true;
    }

    void EndMove() {
        OnCurrentItemChanged();
        if (T* item = GetCurrentItem()) item->node().SetActive(true);
    }
};

}  // namespace rollworks
