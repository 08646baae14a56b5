// Runs inside the program's own scope before it starts (emcc --pre-js): the
// page's storage, the screen kept awake, the text field for the on-screen
// keyboard, and harlowpineCommand, the automation driver's way in.

// The prefs folder lives in IndexedDB: read back before main, written out after
// every change (one write at a time; a change during a write is written after it).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('harlowpine-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('harlowpine: storage: ' + err);
    removeRunDependency('harlowpine-storage');
  });
});
(function () {
  let writing = false;
  let again = false;
  Module.hpSyncStorage = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('harlowpine: storage: ' + err);
      if (again) {
        again = false;
        Module.hpSyncStorage();
      }
    });
  };
})();

// Screen Wake Lock while the game asks for it and the page shows; the browser
// lets it go when the page is hidden, and it is taken again on return.
(function () {
  let wanted = false;
  let lock = null;
  async function take() {
    if (!wanted || lock || document.hidden || !navigator.wakeLock) return;
    try {
      lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', function () { lock = null; });
    } catch (e) {
      lock = null; // refused (no gesture yet, battery saver): tried again on the next show or tap
    }
  }
  Module.hpKeepAwake = function (on) {
    wanted = on;
    if (on) take();
    else if (lock) {
      lock.release();
      lock = null;
    }
  };
  document.addEventListener('visibilitychange', take);
  window.addEventListener('pointerup', take);
})();

// The on-screen keyboard: a field off the canvas takes the focus while a text
// field of the game has it. What is typed goes to the game as text; the keys
// that edit (Backspace, Enter, Escape, Tab) go as keys. The field keeps its
// keys from SDL's own listeners, which would type them a second time.
(function () {
  const keys = {Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127,
    ArrowRight: 1073741903, ArrowLeft: 1073741904, Home: 1073741898, End: 1073741901};
  function field() {
    return document.getElementById('harlowpine-text');
  }
  function call(name, text) {
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    Module['_' + name](p);
    _free(p);
  }
  Module.hpTextField = function (on) {
    const f = field();
    if (!f) return;
    if (on) {
      f.value = '';
      f.focus({preventScroll: true});
    } else if (document.activeElement === f) {
      f.blur();
    }
  };
  function wire() {
    const f = field();
    if (!f || f.dataset.wired) return;
    f.dataset.wired = '1';
    let composing = false;
    f.addEventListener('compositionstart', function () { composing = true; });
    f.addEventListener('compositionend', function (e) {
      composing = false;
      if (e.data) call('HpTypeText', e.data);
      f.value = '';
    });
    f.addEventListener('input', function (e) {
      if (composing || e.isComposing) return;
      if (e.inputType === 'deleteContentBackward') {
        Module._HpPressKey(8);
      } else if (e.data) {
        call('HpTypeText', e.data);
      } else if (f.value) {
        call('HpTypeText', f.value);
      }
      f.value = '';
    });
    f.addEventListener('keydown', function (e) {
      e.stopPropagation();
      if (composing || e.isComposing) return;
      const code = keys[e.key];
      if (code !== undefined) {
        e.preventDefault();
        Module._HpPressKey(code);
      }
    });
    f.addEventListener('keypress', function (e) { e.stopPropagation(); });
    f.addEventListener('keyup', function (e) { e.stopPropagation(); });
  }
  Module.preRun.push(wire);
  // A tap runs the game at once, inside the tap's own event: a text field it
  // focuses may open the keyboard only then.
  window.addEventListener('touchend', function () {
    if (Module.hpReady) Module._HpPumpInput();
  });
  window.addEventListener('mouseup', function () {
    if (Module.hpReady) Module._HpPumpInput();
  });
})();

// harlowpineCommand(line): one command of the automation driver (the same lines
// as a script); a Promise of what it printed. Commands run one after another; a
// command that fails (as a script would stop) rejects, and the game ends as it
// does on the desktop.
(function () {
  const queue = [];
  let running = null;
  let readyResolve;
  const ready = new Promise(function (r) { readyResolve = r; });
  function next() {
    if (running || !queue.length || !Module.hpReady) return;
    running = queue.shift();
    const line = running.line;
    const n = lengthBytesUTF8(line) + 1;
    const p = _malloc(n);
    stringToUTF8(line, p, n);
    Module._HpCommand(p);
    _free(p);
  }
  Module.hpCommandDone = function (out, err, failed) {
    const c = running;
    running = null;
    if (err) console.log(err.replace(/\n$/, ''));
    if (c) {
      if (failed) c.reject(new Error(err || out));
      else c.resolve(out);
    }
    next();
  };
  Module.hpEnded = function (status) {
    Module.hpEndStatus = status;
    console.log('harlowpine: ended with status ' + status);
    if (running) {
      const c = running;
      running = null;
      c.reject(new Error('the game has ended (' + status + ')'));
    }
    while (queue.length) queue.shift().reject(new Error('the game has ended (' + status + ')'));
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    Module.hpReady = true;
    readyResolve();
    next();
  });
  window.harlowpineCommand = function (line) {
    return new Promise(function (resolve, reject) {
      line = String(line);
      if (/[\r\n]/.test(line)) {
        reject(new Error('one command line at a time'));
        return;
      }
      if (Module.hpEndStatus !== undefined) {
        reject(new Error('the game has ended (' + Module.hpEndStatus + ')'));
        return;
      }
      queue.push({line: line, resolve: resolve, reject: reject});
      next();
    });
  };
  // Resolves once the first frame is drawn and commands are taken.
  window.harlowpineReady = ready;
  // A file the program wrote (a screenshot), as bytes.
  window.harlowpineReadFile = function (path) {
    return FS.readFile(String(path));
  };
})();
