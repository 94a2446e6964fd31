// Scaffolding until the splash lands.
#include "shell/frm_splash.h"

#include "board/frm_board.h"

#include <QPainter>
#include <cmath>

Form<FrmSplash> frm_splash;
int DisplayCheckValue(double dpi) { return int(std::nearbyint(1440.0 / dpi)); }
FrmSplash::FrmSplash() { Form_Load(); }
void FrmSplash::Form_Load() {
    frm_board();
    started_ = true;
}
void FrmSplash::Form_Activate() {}
void FrmSplash::Image1_Click() {}
void FrmSplash::paintEvent(QPaintEvent*) {}
void FrmSplash::showEvent(QShowEvent*) {
    unloaded_ = true;
    QMetaObject::invokeMethod(this, [this] { hide(); frm_board->show(); }, Qt::QueuedConnection);
}
void FrmSplash::closeEvent(QCloseEvent*) {}
