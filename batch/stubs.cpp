// Temporary bodies so that the published headers link; replaced piece by piece.
#include "batch/BatchRun.h"
#include "batch/Recovery.h"
#include "batch/Undo.h"

namespace batch {
const char *outcomeCode(Outcome) {
  return "";
}
int Result::count(Outcome) const {
  return 0;
}
QString Result::report() const {
  return {};
}
Result run(const Plan &, const QSet<int> &, const RunOptions &) {
  return {};
}
PendingJournal pendingJournal(const QString &) {
  return {};
}
Result recover(RecoveryAction, const RunOptions &) {
  return {};
}
QString discardJournal(const QString &) {
  return {};
}
bool undoAvailable(const QString &) {
  return false;
}
bool planUndo(Plan *, QString *, const QString &) {
  return false;
}
} // namespace batch
