#pragma once
// The focus mark every control of the game shows while it has the keyboard, however the focus
// came (Tab, a window opening, a click): a 2-pixel yellow ring just outside the control with a
// 1-pixel black line on each side, which reads on the green felt and on the parchment alike.
#include <QPointer>
#include <QWidget>

class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Follows the keyboard focus of the whole program from now on; done once.
    static void Install();
    // The control the ring stands around, or null while it is hidden.
    static QWidget* Target();
    static constexpr int kMargin = 3; // pixels outside the control

protected:
    void paintEvent(QPaintEvent*) override;

private:
    explicit FocusRing(QWidget* parent);
    static void Follow(QWidget* now);
    bool eventFilter(QObject* watched, QEvent* e) override;
    void Place();
    QPointer<QWidget> target_;
};
