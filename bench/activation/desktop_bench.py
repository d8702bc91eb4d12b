# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop benchmarks share: private homes for orvik and goldendict on the same FreeDict
data, a private Xvfb, the process's CPU time and memory from /proc, and the top-level windows of
a process."""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display

SCREEN = (1280, 1024)
FREEDICT = "/usr/share/dictd/freedict-eng-bul"


def now_ms():
    return time.perf_counter() * 1000.0


TICK_MS = 1000.0 / os.sysconf("SC_CLK_TCK")


def cpu_ms(pid):
    """User and system CPU time of the whole process (all its threads) so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * TICK_MS


def wait_until(check, timeout, step=0.02):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if check():
            return True
        time.sleep(step)
    return check()


def private_home(prefix):
    home = tempfile.mkdtemp(prefix=prefix)
    env = dict(os.environ)
    for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"),
                      ("XDG_DATA_HOME", ".local/share"), ("XDG_CACHE_HOME", ".cache"),
                      ("XDG_RUNTIME_DIR", "run")):
        path = os.path.join(home, sub)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    # No blinking text cursors: a settled screen is a still one, for both toolkits.
    os.makedirs(os.path.join(home, ".config", "gtk-3.0"), exist_ok=True)
    with open(os.path.join(home, ".config", "gtk-3.0", "settings.ini"), "w") as f:
        f.write("[Settings]\ngtk-cursor-blink = false\n")
    env.pop("SESSION_MANAGER", None)
    return home, env


GOLDENDICT_CONFIG = """<config>
 <paths><path recursive="0">{dicts}</path></paths>
 <sounddirs/>
 <groups nextId="1"/>
 <hunspell dictionariesPath=""/>
 <transliteration>
  <enableRussianTransliteration>0</enableRussianTransliteration>
  <enableGermanTransliteration>0</enableGermanTransliteration>
  <enableGreekTransliteration>0</enableGreekTransliteration>
  <enableBelarusianTransliteration>0</enableBelarusianTransliteration>
  <chinese><enable>0</enable></chinese>
  <romaji><enable>0</enable></romaji>
 </transliteration>
 <forvo><enable>0</enable><apiKey></apiKey><languageCodes></languageCodes></forvo>
 <mediawikis/>
 <websites/>
 <dictservers/>
 <programs/>
 <voiceEngines/>
 <preferences>
  <enableTrayIcon>0</enableTrayIcon>
  <startToTray>1</startToTray>
  <closeToTray>1</closeToTray>
  <enableMainWindowHotkey>0</enableMainWindowHotkey>
  <mainWindowHotkey>Ctrl+F11, Ctrl+F11</mainWindowHotkey>
  <enableClipboardHotkey>1</enableClipboardHotkey>
  <clipboardHotkey>Ctrl+C, Ctrl+C</clipboardHotkey>
  <enableScanPopup>1</enableScanPopup>
  <startWithScanPopupOn>0</startWithScanPopupOn>
  <enableScanPopupModifiers>0</enableScanPopupModifiers>
  <trackClipboardChanges>0</trackClipboardChanges>
  <pronounceOnLoadMain>0</pronounceOnLoadMain>
  <pronounceOnLoadPopup>0</pronounceOnLoadPopup>
  <checkForNewReleases>0</checkForNewReleases>
  <disallowContentFromOtherSites>1</disallowContentFromOtherSites>
  <enableWebPlugins>0</enableWebPlugins>
  <proxyserver useSystemProxy="0" enabled="0"><type>0</type><host></host><port>3128</port>
   <user></user><password></password><systemProxyUser></systemProxyUser>
   <systemProxyPassword></systemProxyPassword></proxyserver>
  <fullTextSearch><enabled>0</enabled></fullTextSearch>
 </preferences>
 <pinPopupWindow>0</pinPopupWindow>
 <popupWindowAlwaysOnTop>1</popupWindowAlwaysOnTop>
</config>
"""


def orvik_home(prefix):
    """A private home whose config turns the online service off by the user's own choice: no
    network in the figures. (A host named there would count as consent and switch it on.)"""
    home, env = private_home(prefix)
    with open(os.path.join(home, ".config", "orvik.conf"), "w") as f:
        f.write("OnlineService=0\n")
    return home, env


def goldendict_home(prefix):
    """A private home with goldendict's config and the FreeDict dictionary alone."""
    home, env = private_home(prefix)
    dicts = os.path.join(home, "dicts")
    os.makedirs(dicts)
    for suffix in (".index", ".dict.dz"):
        os.symlink(FREEDICT + suffix, os.path.join(dicts, "freedict-eng-bul" + suffix))
    os.makedirs(os.path.join(home, ".goldendict"))
    with open(os.path.join(home, ".goldendict", "config"), "w") as f:
        f.write(GOLDENDICT_CONFIG.format(dicts=dicts))
    return home, env


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_under_xvfb(number, script):
    """Starts the script again under a private Xvfb when there is no DISPLAY. A display number
    of its own, not the first free one, which a test or another benchmark starting at the same
    moment may also take."""
    if os.environ.get("DISPLAY"):
        return
    os.execvp("xvfb-run", ["xvfb-run", "-n", str(number), "-s",
                           f"-screen 0 {SCREEN[0]}x{SCREEN[1]}x24 -nolisten tcp -noreset",
                           sys.executable, os.path.abspath(script)] + sys.argv[1:])


def start_orvik(build, env, program="orvik"):
    """Starts orvik without a window and waits until it answers messages."""
    proc = subprocess.Popen([os.path.join(build, program), "-quiet"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    msg = os.path.join(build, "orvik-msg")
    if not wait_until(lambda: subprocess.run([msg, "40007"], env=env,
                                             capture_output=True).returncode == 0, 30):
        proc.kill()
        sys.exit("orvik did not come up")
    return proc


class Desktop:
    """A connection to the X server and the top-level windows of a process."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.atom = lambda name: self.d.intern_atom(name)

    def windows_of(self, pid):
        """Viewable top-level windows of a process, as (window, x, y, w, h)."""
        pid_atom = self.atom("_NET_WM_PID")
        found = []

        def visit(win, depth):
            try:
                attrs = win.get_attributes()
                if attrs.map_state != X.IsViewable:
                    return
                prop = win.get_full_property(pid_atom, Xatom.CARDINAL)
                if prop and prop.value and prop.value[0] == pid:
                    g = win.get_geometry()
                    pos = win.translate_coords(self.root, 0, 0)
                    found.append((win, -pos.x, -pos.y, g.width, g.height))
                    return
                if depth < 2:
                    for child in win.query_tree().children:
                        visit(child, depth + 1)
            except Exception:  # a window that went away meanwhile
                pass

        for child in self.root.query_tree().children:
            visit(child, 1)
        return found
