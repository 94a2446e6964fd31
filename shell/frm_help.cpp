// Scaffolding until the help window lands.
#include "shell/frm_help.h"
Form<FrmHelp> frm_help;
const char* const kWebAddress = "https://quarlow.example.org/";
FrmHelp::FrmHelp() {}
// Shows nothing and only sets the unloaded flag, so a caller checking IsUnloaded right after this
// call sees the help window as already closed.
void FrmHelp::ShowModal() { unloaded_ = true; }
void FrmHelp::btn_help_Click(int) {}
void FrmHelp::DisplayHelp(const QString&) {}
QString FrmHelp::ReadHelpFile(const QString&) { return {}; }
void FrmHelp::lbl_url_Click() {}
void FrmHelp::showEvent(QShowEvent*) {}
void FrmHelp::reject() {}
void FrmHelp::Form_Activate() {}
void FrmHelp::ShowRules() {}
void FrmHelp::ShowAbout() {}
