#pragma once
// A table for the flow without any window: it writes down what it is asked to show, one line a
// call, and answers the screens as a scripted player would.
#include "board/Table.h"
#include "core/Cards.h"
#include "core/GameRules.h"

#include <QStringList>
#include <functional>
#include <optional>

class FakeTable : public Table {
public:
    QStringList log;
    BetChoice bet{1, 4}; // the bet screen's answer: a horse 1..4 and an amount button 1..4
    bool answer = true;  // whether the other screens are closed with their OK
    std::function<void(const QString&)> onCall; // runs after each call is written down

    void ShowFreshTrack() override { Note("fresh track"); }
    void ShowAces(const GameState&) override { Note("aces"); }
    void ShowTrackCard(int k, int card) override { Note(QStringLiteral("track %1 %2").arg(k).arg(card)); }
    void ShowTurnedCard(int card) override { Note(QStringLiteral("turned %1").arg(card)); }
    void MoveHorse(const GameState&, int suit, int from, int to, bool pacemaker) override {
        Note(
            QStringLiteral("move %1 %2-%3%4").arg(suit).arg(from).arg(to).arg(pacemaker ? " pacemaker" : ""));
    }
    void BlinkFinish(int suit, bool drawn) override {
        Note(QStringLiteral("blink %1 %2").arg(suit).arg(drawn));
    }
    void ShowResults(int race, const QString& winner, const QString& payoff) override {
        Note(QStringLiteral("results %1 [%2] [%3]").arg(race).arg(winner, payoff));
    }
    void SetDealItem(const QString& caption, bool enabled) override {
        dealCaption = caption, dealEnabled = enabled;
    }
    void SetNewGameItem(bool enabled) override { newGameEnabled = enabled; }
    void ShowSettings(const Settings& s) override { settings = s; }
    // Speech goes to its own list, in the order it was asked for.
    void Say(const QString& text, bool) override { said << text; }
    void SayAfter(int, const QString& text) override { said << text; }
    void SayMoved(const GameState& g, int suit) override {
        said << QStringLiteral("%1 %2").arg(SuitName(suit)).arg(g.HorsePos[suit]);
    }
    void Hush() override {}
    void ArmRaceButton(bool on) override { Note(QStringLiteral("arm %1").arg(on)); }
    void ShowStandingsLink(bool on) override { Note(QStringLiteral("link %1").arg(on)); }
    BetChoice AskBet(const std::array<QString, 5>& shown, const QString& opening,
                     const RaceChances* chances) override {
        odds = shown;
        betOpening = opening;
        betChances = chances ? std::optional<RaceChances>(*chances) : std::nullopt;
        Note("bet");
        return bet;
    }
    bool ShowRedeal(int suit) override { return Note(QStringLiteral("redeal %1").arg(suit)); }
    bool ShowSummary(int race, const std::array<SummaryRow, 5>&) override {
        return Note(QStringLiteral("summary %1").arg(race));
    }
    bool ShowStandings(const GameState& g, int winner) override {
        return Note(QStringLiteral("standings %1 %2").arg(g.RaceNumber).arg(winner));
    }
    bool ShowWinner(const GameState& g) override {
        return Note(QStringLiteral("winner %1").arg(g.RaceNumber));
    }
    void ShowCurrentStandings(const GameState&) override { Note("current standings"); }
    void ShowHelp(int page) override { Note(QStringLiteral("help %1").arg(page)); }
    bool ShowStatistics(const Statistics& s) override {
        shownStatistics = s;
        Note("statistics");
        return resetStatistics;
    }

    // The deal item as last set.
    QString dealCaption;
    bool dealEnabled = false;
    std::array<QString, 5> odds; // as the bet screen was shown them
    QString betOpening;
    std::optional<RaceChances> betChances; // as the bet screen was given them
    bool newGameEnabled = false;
    Settings settings;
    QStringList said;
    Statistics shownStatistics;
    bool resetStatistics = false; // the statistics screen's answer

    // The calls written down since `from` that start with `prefix`.
    QStringList Calls(const QString& prefix, int from = 0) const {
        QStringList out;
        for (int i = from; i < log.size(); ++i)
            if (log[i].startsWith(prefix)) out << log[i];
        return out;
    }

private:
    bool Note(const QString& call) {
        log << call;
        if (onCall) onCall(call);
        return answer;
    }
};
