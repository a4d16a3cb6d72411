#!/usr/bin/python3
"""The page as a user meets it, driven from outside through headless Chromium:
a ZSNES state and RetroArch's RZIP state opened through the page's file input,
a level and the gold typed, Save; the downloaded state equals, byte for byte,
what the Linux tarnveil-cli makes of the same edit. And a running game behind
the tests' fake usb2snes bridge (a program on this machine), reached through
the browser's WebSocket: the same edit, saved into the game.

    TARNVEIL_PAGE=dist/web TARNVEIL_HOST_CLI=build/release/bin/tarnveil-cli \\
        TARNVEIL_HOST_BRIDGE=build/release/bin/fake_bridge_server \\
        packaging/web/test_page.py

The window's layout is fixed (in twips), so its boxes are found by their
place on the canvas; what the program says reaches the browser's console."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.environ.get('TARNVEIL_PAGE', os.path.join(HERE, '..', '..', 'dist', 'web'))
CLI = os.environ.get('TARNVEIL_HOST_CLI', '')
BRIDGE = os.environ.get('TARNVEIL_HOST_BRIDGE', '')
SAMPLES = os.path.join(HERE, '..', '..', '..', 'shared', 'samples')

# Vessivar's boxes on the canvas, in CSS pixels from its top left corner.
LEVEL_BOX = (240, 76)
GENERAL_TAB = (105, 238)
GOLD_BOX = (140, 268)
EMPTY_PLACE = (300, 400)
ZSNES_WORK_RAM = slice(0xC13, 0xC13 + 0x20000)


def zsnes_state():
    """A ZSNES state of the samples' pattern: its header, the work RAM at 0xC13."""
    ram = bytearray(0x20000)
    for offset in range(0x20000):
        bank = 0x7E if offset < 0x10000 else 0x7F
        address = offset & 0xFFFF
        ram[offset] = (address * 7 + (address >> 8) * 13 + bank) & 0xFF
    header = b'ZSNES Save State File V143\x1a\x8f'
    return header + b'\0' * (0xC13 - len(header)) + bytes(ram) + b'\x5a' * 0x10000


class FakeBridge:
    """The tests' fake usb2snes bridge, a program on this machine, whose game
    holds `work_ram`; it refuses the page until told to trust its address."""

    def __init__(self, test, work_ram):
        folder = tempfile.mkdtemp(prefix='tarnveil-bridge-')
        test.addCleanup(shutil.rmtree, folder, True)
        self.folder = folder
        with open(os.path.join(folder, 'ram'), 'wb') as file:
            file.write(work_ram)
        self.process = subprocess.Popen([BRIDGE, os.path.join(folder, 'ram')], text=True,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        test.addCleanup(self.stop)
        self.port = int(self.process.stdout.readline())

    def tell(self, line):
        self.process.stdin.write(line + '\n')
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def work_ram(self):
        path = os.path.join(self.folder, 'now')
        assert self.tell('ram ' + path) == 'ok'
        with open(path, 'rb') as file:
            return file.read()

    def stop(self):
        self.process.stdin.close()
        self.process.wait(10)


class Page:
    """One editor's page in a fresh browser."""

    def __init__(self, test, name, language='en'):
        self.downloads = tempfile.mkdtemp(prefix='tarnveil-downloads-')
        test.addCleanup(shutil.rmtree, self.downloads, True)
        self.server = Server(os.path.abspath(PAGE)).__enter__()
        test.addCleanup(self.server.__exit__)
        self.browser = Browser(language=language, downloads=self.downloads)
        test.addCleanup(self.browser.__exit__)
        self.driver = self.browser.driver
        self.driver.get(self.server.url(name + '.html?driver'))
        deadline = time.time() + 60
        while time.time() < deadline and self.driver.execute_script(
                "return document.getElementById('screen').style.display") != 'block':
            time.sleep(0.2)
        self.canvas = self.driver.find_element(By.ID, 'screen')
        time.sleep(1)
        self.console = []

    def click(self, place):
        x, y = place
        ActionChains(self.driver).move_to_element_with_offset(
            self.canvas, x - self.canvas.size['width'] / 2,
            y - self.canvas.size['height'] / 2).click().perform()
        time.sleep(0.3)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()
        time.sleep(0.3)

    def shortcut(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(
            Keys.CONTROL).perform()
        time.sleep(0.5)

    def open(self, path):
        self.click(EMPTY_PLACE)
        self.shortcut('o')
        self.driver.find_element(By.ID, 'tarnveil-open').send_keys(os.path.abspath(path))
        time.sleep(2)

    def connect(self, port):
        """File → Connect to a Running Game…, the bridge's port typed, Connect."""
        self.click(EMPTY_PLACE)
        ActionChains(self.driver).key_down(Keys.ALT).send_keys('f').key_up(Keys.ALT).perform()
        time.sleep(0.5)
        self.keys('c')
        time.sleep(1)
        self.keys(Keys.TAB, Keys.TAB)
        self.shortcut('a')
        self.keys(str(port), Keys.ENTER)
        time.sleep(3)

    def type_into(self, place, text):
        self.click(place)
        self.shortcut('a')
        self.keys(text, Keys.TAB)

    def messages(self):
        for entry in self.driver.get_log('browser'):
            self.console.append(entry['message'])
        return [line for line in self.console if 'Tarnveil: ' in line]

    def downloaded(self, name, seconds=15):
        path = os.path.join(self.downloads, name)
        deadline = time.time() + seconds
        while time.time() < deadline:
            if os.path.exists(path) and not os.path.exists(path + '.crdownload'):
                time.sleep(0.3)
                with open(path, 'rb') as file:
                    return file.read()
            time.sleep(0.2)
        return None


@unittest.skipUnless(os.path.exists(os.path.join(PAGE, 'vessivar.html')),
                     'no page in %s: ./dev web builds it' % PAGE)
class PageTest(unittest.TestCase):
    def cli(self, state, name, *arguments, stdin=None):
        """What tarnveil-cli makes of a state: the state it leaves, and what it printed."""
        self.assertTrue(CLI and os.access(CLI, os.X_OK), 'TARNVEIL_HOST_CLI names no tarnveil-cli')
        folder = tempfile.mkdtemp(prefix='tarnveil-cli-')
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, name)
        with open(path, 'wb') as file:
            file.write(state)
        printed = subprocess.run([CLI, arguments[0], path] + list(arguments[1:]), check=True,
                                 capture_output=True, input=stdin).stdout
        with open(path, 'rb') as file:
            return file.read(), printed

    def within_range(self, state, name):
        """The state with every number 0: the window shows each value as it is
        (none clamped), so its Save writes only what was typed."""
        shown = json.loads(self.cli(state, name, 'show', '--json')[1])
        for field in shown['fields']:
            if isinstance(field['value'], (int, float)) and not isinstance(field['value'], bool):
                field['value'] = 0
        return self.cli(state, name, 'set', '--from', '-', '--no-backup',
                        stdin=json.dumps(shown).encode())[0]

    def cli_edit(self, state, name):
        """What tarnveil-cli writes for the same edit."""
        return self.cli(state, name, 'set', 'txtLevel_0=57', 'txtGP=123456', '--no-backup')[0]

    def stored(self, state, name):
        folder = tempfile.mkdtemp(prefix='tarnveil-state-')
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, name)
        with open(path, 'wb') as file:
            file.write(state)
        return path

    def edit(self, page):
        page.type_into(LEVEL_BOX, '57')
        page.click(GENERAL_TAB)
        page.type_into(GOLD_BOX, '123456')

    def edit_and_save(self, state, name, page=None):
        state = self.within_range(state, name)
        path = self.stored(state, name)
        page = page or Page(self, 'vessivar')
        page.open(path)
        self.edit(page)
        page.shortcut('s')
        saved = page.downloaded(name)
        self.assertIsNotNone(saved, 'Save downloaded nothing; the page said %s' % page.messages())
        self.assertEqual(saved, self.cli_edit(state, name))
        self.assertNotEqual(saved, state)
        return page

    def test_zsnes_state_saves_as_the_cli_does(self):
        self.edit_and_save(zsnes_state(), 'slot.zst')

    def test_retroarch_rzip_state_saves_as_the_cli_does(self):
        sample = os.path.join(SAMPLES, 'retroarch-rzip.state.auto')
        if not os.path.exists(sample):
            self.skipTest('no samples in %s' % SAMPLES)
        with open(sample, 'rb') as file:
            self.edit_and_save(file.read(), 'retroarch-rzip.state.auto')

    @unittest.skipUnless(BRIDGE, 'TARNVEIL_HOST_BRIDGE names no fake_bridge_server')
    def test_a_running_game_behind_a_bridge_saves_as_the_cli_does(self):
        # The page reaches the bridge through the browser's WebSocket; like
        # QUsb2Snes, the fake refuses a page's address until its user allows it.
        state = self.within_range(zsnes_state(), 'slot.zst')
        bridge = FakeBridge(self, state[ZSNES_WORK_RAM])
        page = Page(self, 'vessivar')
        page.connect(bridge.port)
        said = [line for line in page.messages() if "does not trust this page's address" in line]
        self.assertTrue(said, 'no word of the untrusted address; the page said %s'
                        % page.messages())
        page.keys(Keys.ENTER)
        self.assertEqual(bridge.tell('trust ' + page.server.url('').rstrip('/')), 'ok')
        page.connect(bridge.port)
        self.edit(page)
        page.shortcut('s')
        time.sleep(3)
        expected = self.cli_edit(state, 'slot.zst')[ZSNES_WORK_RAM]
        self.assertEqual(bridge.work_ram(), expected, 'the page said %s' % page.messages())

    def test_a_refused_file_is_said_and_the_page_goes_on(self):
        # The warning is a modal dialog: its own event loop must leave the
        # page to the browser, so the page still answers and OK closes it.
        page = Page(self, 'vessivar')
        page.open(self.stored(b'x' * 100, 'short.zst'))
        said = [line for line in page.messages() if 'too short' in line]
        self.assertTrue(said, 'no warning; the page said %s' % page.messages())
        # The file as the user picked it, not the page's copy of it.
        self.assertIn('“short.zst”', said[0])
        self.assertNotIn('/states/', said[0])
        started = time.time()
        self.assertEqual(page.driver.execute_script('return 6 * 7'), 42)
        self.assertLess(time.time() - started, 2, 'the page stopped answering under the dialog')
        page.keys(Keys.ENTER)
        self.edit_and_save(zsnes_state(), 'slot.zst', page)

    def test_the_page_speaks_german_where_the_browser_does(self):
        # The page's own words and the program's: the loader's text and a
        # refused file's warning, in the browser's language.
        page = Page(self, 'vessivar', language='de')
        self.assertEqual(page.driver.execute_script('return document.documentElement.lang'), 'de')
        page.open(self.stored(b'x' * 100, 'short.zst'))
        said = [line for line in page.messages() if 'short.zst' in line]
        self.assertTrue(said, 'no warning; the page said %s' % page.messages())
        self.assertIn('Der Spielstand konnte nicht geöffnet werden', said[0])
        self.assertIn('ist zu kurz für einen Spielstand', said[0])

    def test_a_copy_the_browser_takes_neither_way_is_handed_on_at_the_next_save(self):
        # The browser refuses the download (a full disk, a policy): the
        # warning says so, the edits stay unsaved, and the next Save hands the
        # same state on although the page's copy is already saved.
        state = self.within_range(zsnes_state(), 'slot.zst')
        page = Page(self, 'vessivar')
        page.open(self.stored(state, 'slot.zst'))
        self.edit(page)
        page.driver.execute_script(
            "window.keptDownload = tarnveilPage.download;"
            "tarnveilPage.download = () => { throw new Error('the disk is full'); };")
        page.shortcut('s')
        said = [line for line in page.messages() if 'took neither' in line]
        self.assertTrue(said, 'no warning; the page said %s' % page.messages())
        self.assertIn('the disk is full', said[0])
        self.assertTrue(page.driver.execute_script('return tarnveilPage.unsaved'))
        page.keys(Keys.ENTER)
        page.driver.execute_script('tarnveilPage.download = window.keptDownload;')
        page.click(EMPTY_PLACE)
        page.shortcut('s')
        saved = page.downloaded('slot.zst')
        self.assertIsNotNone(saved, 'the next Save handed nothing on; the page said %s'
                             % page.messages())
        self.assertEqual(saved, self.cli_edit(state, 'slot.zst'))
        self.assertFalse(page.driver.execute_script('return tarnveilPage.unsaved'))


if __name__ == '__main__':
    unittest.main(verbosity=2)
