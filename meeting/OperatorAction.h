#pragma once
// One frame of an operator's action from a window: a job on the link where there is a live
// session (the window goes on at once; a failure is said in the status line, named by the
// action's text), else sent at once. done runs with the outcome; false only when a failure is
// known at once.
#include <QString>
#include <cstdint>
#include <functional>

bool SendOperatorAction(const QString& action, const uint8_t* cmd, int len,
                        std::function<void(bool)> done = {});
