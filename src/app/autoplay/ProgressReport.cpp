/*
 * Turns what the scene shows after each frame into running figures: money, income, purchases,
 * unlocks, balls and waits. Observe advances the clock first, then reads the wallet, binds to the
 * buttons, reads the track and the balls, and measures the wait. Only then does it take the sample
 * due each second and print the line due each minute, so both carry this frame's figures.
 * Purchases arrive between observations through button events, whose listeners point back at this
 * object.
 */
#include "app/autoplay/ProgressReport.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/autoplay/ScreenReader.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/economy/NewBoxButton.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

// Both arrays are indexed by purchase kind, so their order must match the enum that Boxes and
// Merges come from.
constexpr std::array<const char*, ProgressReport::PurchaseKinds> kButtonNames = {
    "AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton", "NewBoxButton"};
constexpr std::array<const char*, ProgressReport::PurchaseKinds> kPurchaseNames = {"balls", "merges", "bricks",
                                                                                   "builds", "boxes"};
// The plot's income is the earnings over this window, smooth enough to read.
constexpr double kIncomeWindow = 30;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// The listeners hold `this`, so they must be gone from buttons that outlive the report.
ProgressReport::~ProgressReport() {
    Unbind();
}

std::string ProgressReport::Clock(double seconds) {
    // The small addition keeps a time such as 59.9999999 from showing as 0:59; 3725 s reads
    // 1:02:05.
    const long whole = std::lround(std::floor(seconds + 1e-6));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void ProgressReport::Unbind() {
    for (int kind = 0; kind < PurchaseKinds; ++kind)
        if (InteractableButton* button = buttons_[kind].get())
            button->onButtonGetPressed.Unsubscribe(connections_[kind]);
    if (NewBoxButton* box = boxButton_.get()) box->onButtonGetPressed.Unsubscribe(boxConnection_);
}

void ProgressReport::BindButtons(ScreenReader& screen) {
    for (int kind = 0; kind < PurchaseKinds; ++kind) {
        if (!buttons_[kind]) {
            Node* node = screen.Find(kButtonNames[kind]);
            InteractableButton* button = node ? node->GetComponent<InteractableButton>() : nullptr;
            if (!button) continue;
            buttons_[kind] = button;
            // Zero marks that this button does not carry our listener yet, so nothing is
            // unsubscribed from it below.
            subscribers_[kind] = 0;
        }
        // `paid` is the payer's answer, so this listener must hear the press after the payer:
        // whenever someone else subscribed since, it moves to the end of the list again.
        auto& pressed = buttons_[kind]->onButtonGetPressed;
        // With our listener last and a count of 2, a later subscriber makes it 3: ours is removed
        // and added again, and 3 is remembered. A new button without subscribers compares 0 with 0
        // and is left until someone else listens.
        if (pressed.SubscriberCount() == subscribers_[kind]) continue;
        if (subscribers_[kind] != 0) pressed.Unsubscribe(connections_[kind]);
        connections_[kind] = pressed.Subscribe([this, kind](Object*, ButtonPress& press) {
            if (press.paid) ++purchases_[kind];
        });
        subscribers_[kind] = pressed.SubscriberCount();
    }
    // The box button has its own component and an event without a `paid` answer, so each time it
    // fires counts as one box.
    if (!boxButton_) {
        Node* node = screen.Find(kButtonNames[Boxes]);
        if (NewBoxButton* box = node ? node->GetComponent<NewBoxButton>() : nullptr) {
            boxButton_ = box;
            boxConnection_ = box->onButtonGetPressed.Subscribe([this](Object*, const float&) { ++purchases_[Boxes]; });
        }
    }
}

void ProgressReport::ReadProgress(const Scene& scene) {
    // Searched again once a second while missing: a scene without them is not walked each frame.
    const bool search = observations_++ % 60 == 0;
    if (!sets_ && search) sets_ = scene.FindFirst<LevelSetManager>(true);
    if (!balls_ && search) balls_ = scene.FindFirst<BallSpawnManager>(true);
    if (const LevelSetManager* sets = sets_.get()) {
        const Set* set = sets->GetCurrentItem();
        const Build* build = set ? set->GetCurrentItem() : nullptr;
        const int setNumber = sets->GetCurrentItemIndex() + 1;
        const int buildNumber = set ? set->GetCurrentItemIndex() + 1 : 0;
        // Pairs are compared set first, so going from set 1 build 5 to set 2 build 1 is a move
        // forward. Without a current build the last known position stays.
        if (build && (setNumber != set_ || buildNumber != build_)) {
            // Only forward moves are unlocks; browsing back to an old build is not.
            if (setNumber > set_ || (setNumber == set_ && buildNumber > build_))
                unlocks_.push_back({time_, setNumber, buildNumber});
            set_ = setNumber;
            build_ = buildNumber;
        }
        if (build) {
            // The index counts from zero, so the number placed is one more; an index of -1 reads
            // as none.
            piecesPlaced_ = build->GetBuildPieceIndex() + 1;
            pieceCount_ = build->GetTotalPieceCount();
        }
    }
    if (const BallSpawnManager* balls = balls_.get()) {
        // Recounted from nothing on each observation, so balls that were merged away drop out,
        // while highestLevel_ keeps its peak.
        ballsByLevel_.fill(0);
        for (const Ref<Ball>& ball : balls->ballList) {
            if (!ball) continue;
            const int level = static_cast<int>(ball->GetBallType());
            // A type outside the array has no slot and is left out of both the count and the
            // highest level.
            if (level < 0 || level >= static_cast<int>(ballsByLevel_.size())) continue;
            ++ballsByLevel_[static_cast<std::size_t>(level)];
            if (level + 1 > highestLevel_) highestLevel_ = level + 1;
        }
    }
}

// A wait grows while at least one purchase button is on show and none can be pressed. One
// pressable button resets it; with no button on show it stands still, neither growing nor ending.
void ProgressReport::MeasureWait(double elapsed) {
    bool shown = false, pressable = false;
    const auto look = [&](const Behaviour* owner, const Button* control) {
        if (!owner || !owner->node().activeInHierarchy()) return;
        shown = true;
        if (control && control->IsInteractable()) pressable = true;
    };
    for (const Ref<InteractableButton>& button : buttons_)
        if (const InteractableButton* b = button.get()) look(b, b->GetInternalButton());
    if (const NewBoxButton* box = boxButton_.get()) look(box, box->button.get());
    if (pressable)
        wait_ = 0;
    else if (shown)
        wait_ += elapsed;
    // The end moves along with the record, so it stays at the last moment of the longest wait. It
    // needs time_ to be this frame's already.
    if (wait_ > longestWait_) {
        longestWait_ = wait_;
        longestWaitEnd_ = time_;
    }
}

void ProgressReport::Observe(const Scene& scene, ScreenReader& screen) {
    const double before = time_;
    time_ = Time::RealNow();
    if (!wallet_ || wallet_.get() != ScoreManager::Instance.get()) {
        // A new wallet (a new scene) starts from what it loaded; that is no income.
        wallet_ = ScoreManager::Instance;
        if (wallet_) money_ = wallet_->GetScore();
    }
    if (const ScoreManager* wallet = wallet_.get()) {
        const double money = wallet->GetScore();
        // Only rises count, so spending does not lower the earnings: money going 100, 150, 120,
        // 130 earns 50 + 10 = 60.
        if (money > money_) earned_ += money - money_;
        money_ = money;
    }
    BindButtons(screen);
    ReadProgress(scene);
    MeasureWait(time_ - before);
    if (time_ + 1e-6 >= nextSample_) {
        // Added before the sample because IncomeOver measures back from the newest entry. Entries
        // older than 60 s are dropped, which still covers the longest window asked for, the 60 s
        // of the printed line.
        earnings_.emplace_back(time_, earned_);
        while (earnings_.size() > 2 && earnings_.front().first < time_ - 60 - 1e-6) earnings_.pop_front();
        samples_.push_back({time_, money_, IncomeOver(kIncomeWindow)});
        // Stepping from the due time rather than from time_ keeps samples on whole steps, so late
        // frames do not add up to a drift.
        nextSample_ += 1;
    }
    if (time_ + 1e-6 >= nextLine_) {
        // Lets the owner of a progress bar clear the terminal row first; it may be unset.
        if (beforeLine_) beforeLine_();
        PrintLine();
        nextLine_ += 60;
    }
}

// Divides by the time really covered, not by the window, so early figures are not too low. With
// entries at 0 s and 10 s and 200 earned between them, a 30 s window gives 20 per second. A single
// entry spans no time and gives 0.
double ProgressReport::IncomeOver(double window) const {
    if (earnings_.empty()) return 0;
    const auto& now = earnings_.back();
    for (const auto& then : earnings_)
        if (then.first >= now.first - window - 1e-6) {
            const double span = now.first - then.first;
            return span > 0 ? (now.second - then.second) / span : 0;
        }
    return 0;
}

void ProgressReport::PrintLine() {
    std::string balls;
    // Levels without balls are skipped; twelve of the first and two of the third read " L1x12
    // L3x2".
    for (std::size_t level = 0; level < ballsByLevel_.size(); ++level)
        if (ballsByLevel_[level] > 0)
            balls += " L" + std::to_string(level + 1) + "x" + std::to_string(ballsByLevel_[level]);
    if (balls.empty()) balls = " none";
    std::string bought;
    for (int kind = 0; kind < PurchaseKinds; ++kind)
        bought += std::string(kind ? ", " : "") + kPurchaseNames[kind] + " " + std::to_string(purchases_[kind]);
    out_ << Clock(time_) << "  set " << set_ << " build " << build_ << "  money " << Fixed(money_, 0) << "  income "
         << Fixed(IncomeOver(60), 1) << "/s  balls" << balls << "  pieces " << piecesPlaced_ << "/" << pieceCount_
         << "  bought " << bought << "\n"
         << std::flush;
}

void ProgressReport::PrintSummary(double wallSeconds, const std::string& saveLine) const {
    out_ << "summary\n";
    out_ << "  played " << Clock(time_) << " (" << Fixed(time_, 1) << " s)\n";
    // 600 s played in 4 s of wall time prints 150.0; a wall time of zero prints a dash instead of
    // dividing.
    out_ << "  wall time " << Fixed(wallSeconds, 2) << " s, "
         << (wallSeconds > 0 ? Fixed(time_ / wallSeconds, 1) : std::string("-")) << " game seconds per wall second\n";
    // Reaching build 1 means a new set was entered, so that entry is printed as the set alone.
    for (const Unlock& unlock : unlocks_)
        if (unlock.build == 1)
            out_ << "  set " << unlock.set << " at " << Clock(unlock.time) << "\n";
        else
            out_ << "  build " << unlock.build << " of set " << unlock.set << " at " << Clock(unlock.time) << "\n";
    out_ << "  purchases:";
    for (int kind = 0; kind < PurchaseKinds; ++kind)
        out_ << (kind ? ", " : " ") << kPurchaseNames[kind] << " " << purchases_[kind];
    out_ << "\n  merges " << purchases_[Merges] << ", highest ball level " << highestLevel_ << "\n";
    out_ << "  longest wait with nothing affordable " << Fixed(longestWait_, 1) << " s, until "
         << Clock(longestWaitEnd_) << "\n";
    out_ << "  " << saveLine << "\n" << std::flush;
}

}  // namespace rollworks
