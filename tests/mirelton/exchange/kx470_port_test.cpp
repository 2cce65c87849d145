#include "mirelton/exchange/kx470_port.h"

#include "platform/text_files.h"
#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

class Kx470PortSetting : public Practice {
 protected:
  ~Kx470PortSetting() override { QFile::remove(ini); }

  const QString ini = WindowsFolder().File("kx470.ini");
};

TEST_F(Kx470PortSetting, WithoutTheFileOurOwnSettingHolds) {
  settings.kx470Link = "KX470,com,4";
  Kx470Port port(services, settings);
  EXPECT_EQ(port.ComPort(), 4);
  port.SavePortSetting("12");
  EXPECT_EQ(settings.kx470Link, "KX470,COM,12");
  EXPECT_FALSE(CheckFileExists(ini));

  settings.kx470Link = "KX470,COM";
  prompts.Expect("Change Com Port");
  port.Refresh();
  EXPECT_EQ(port.Text(), "-");
}

TEST_F(Kx470PortSetting, OnlyThePortLineOfTheFileChanges) {
  WriteLines(ini, {"[kx470]", "REPORT=1"});
  Kx470Port port(services, settings);
  port.SavePortSetting("3");
  EXPECT_THAT(ReadLines(ini), ElementsAre("[kx470]", "PORT=3", "REPORT=1", ""));

  settings.kx470Link = "KX470,COM,1";
  EXPECT_EQ(Kx470Port(services, settings).ComPort(), 3);

  port.SavePortSetting("-");
  EXPECT_EQ(ReadLines(ini)[1], "PORT=");
  EXPECT_EQ(settings.kx470Link, "KX470,USB");
  EXPECT_EQ(port.ComPort(), 0);
}

}  // namespace
}  // namespace selvanix::mirelton
