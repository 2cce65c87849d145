#pragma once

#include <map>

#include "support/instruments/simulated_instrument.h"

namespace selvanix {

// Gives a fixed reply whenever what it has received ends with a request that it was taught. Untaught, it is
// an instrument that is switched off.
class ScriptedInstrument final : public SimulatedInstrument {
 public:
  void Answer(const QByteArray& request, const QByteArray& reply) { replies_[request] = reply; }

 private:
  void OnByte(quint8 /*byte*/) override {
    for (const auto& [request, reply] : replies_) {
      if (Received().endsWith(request)) Send(reply);
    }
  }

  std::map<QByteArray, QByteArray> replies_;
};

}  // namespace selvanix
