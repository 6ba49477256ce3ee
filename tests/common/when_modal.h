#pragma once
// Answers the next modal dialog of a window test once it is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void whenModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(d);
    }
  });
  timer->start();
}
