// The page side of the browser build: where the game finds its files, how saves reach the browser's storage, and
// the page events the game hears (hiding and showing, the back gesture, the first touch that lets sound play).

// Saves are files in the data folder, as on the desktop; the browser keeps a copy of each in its local storage,
// written at once whenever the game saves, so that a save made as the page closes is kept. Assets and fonts are
// the files preloaded with the page.
var PINFLOW_DATA_DIR = '/data';
var PINFLOW_STORAGE_PREFIX = 'pinflow:/data/';

// File bytes as a text of one character per byte, and back: local storage holds text.
function pinflowBytesToText(bytes) {
  var parts = [];
  for (var i = 0; i < bytes.length; i += 8192)
    parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
  return parts.join('');
}
function pinflowTextToBytes(text) {
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++)
    bytes[i] = text.charCodeAt(i) & 0xFF;
  return bytes;
}

Module['canvas'] = document.getElementById('canvas');
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ENV['PINFLOW_DATA_DIR'] = PINFLOW_DATA_DIR;
  ENV['PINFLOW_ASSETS_DIR'] = '/assets';
  ENV['PINFLOW_FONT_DIR'] = '/fonts';
  FS.mkdir(PINFLOW_DATA_DIR);
  try {
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      var name = key.substring(PINFLOW_STORAGE_PREFIX.length);
      if (key.indexOf(PINFLOW_STORAGE_PREFIX) === 0 && name && name.indexOf('/') < 0)
        FS.writeFile(PINFLOW_DATA_DIR + '/' + name, pinflowTextToBytes(localStorage.getItem(key)));
    }
  } catch (error) {
    console.error('Saved games could not be read from the browser: ' + error);
  }
});

// Copies every file of the data folder to local storage and drops copies of files that are gone. Returns the
// reason when the browser refuses (its storage is full or switched off), else an empty text.
Module['pinflowKeepDataFiles'] = function() {
  try {
    var kept = {};
    FS.readdir(PINFLOW_DATA_DIR).forEach(function(name) {
      var path = PINFLOW_DATA_DIR + '/' + name;
      if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode))
        return;
      localStorage.setItem(PINFLOW_STORAGE_PREFIX + name, pinflowBytesToText(FS.readFile(path)));
      kept[PINFLOW_STORAGE_PREFIX + name] = true;
    });
    for (var i = localStorage.length - 1; i >= 0; i--) {
      var key = localStorage.key(i);
      if (key.indexOf(PINFLOW_STORAGE_PREFIX) === 0 && !kept[key])
        localStorage.removeItem(key);
    }
    console.log('Saves stored in the browser');
    return '';
  } catch (error) {
    return 'the browser refused to store the saves (' + error + ')';
  }
};

// Installed once the game's loop runs: hiding the page pauses the game (which saves), showing it resumes.
Module['pinflowWatchLifecycle'] = function() {
  var suspend = function(hidden) {
    Module['_pinflow_page_suspend'](hidden ? 1 : 0);
  };
  document.addEventListener('visibilitychange', function() {
    suspend(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function() {
    suspend(true);
  });
  window.addEventListener('pageshow', function() {
    if (document.visibilityState !== 'hidden')
      suspend(false);
  });
  document.addEventListener('freeze', function() {
    suspend(true);
  });
  document.addEventListener('resume', function() {
    suspend(document.visibilityState === 'hidden');
  });

  // The back gesture closes the top pop-up, as the system back button does in the app; the page stays. A reload
  // finds its entry in the history already there.
  if (!(history.state && history.state.pinflow))
    history.pushState({pinflow: true}, '');
  window.addEventListener('popstate', function() {
    history.pushState({pinflow: true}, '');
    Module['_pinflow_page_back']();
  });
};

// Browsers keep sound off until the player touches the page; the first touch, click or key turns it on.
(function() {
  var resumeAudio = function() {
    if (typeof AL === 'undefined' || !AL.contexts)
      return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended')
        context.audioCtx.resume();
    }
  };
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
    window.addEventListener(type, resumeAudio, true);
  });
})();

// The page never scrolls, zooms or opens a long-press menu while the game is played.
(function() {
  var stop = function(event) {
    event.preventDefault();
  };
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('gesturestart', stop, {passive: false});
  document.addEventListener('dblclick', stop, {passive: false});
  document.addEventListener('contextmenu', stop);
  document.addEventListener('wheel', function(event) {
    if (event.ctrlKey)
      event.preventDefault();
  }, {passive: false});
})();

// For scripts that drive the page (the browser test): where a named UI element or world node is, in CSS pixels of the
// page, or null; and the values a desktop run prints with --summary.
Module['pinflowLocate'] = function(name) {
  var answer = Module['ccall']('pinflow_page_locate', 'string', ['string'], [name]);
  if (!answer)
    return null;
  var xy = answer.split(' ').map(Number);
  var box = Module['canvas'].getBoundingClientRect();
  return {x: box.left + xy[0], y: box.top + xy[1]};
};
Module['pinflowSummary'] = function() {
  return JSON.parse(Module['ccall']('pinflow_page_summary', 'string', [], []));
};

// Loading progress and failures are shown on the page until the first frame covers them.
Module['setStatus'] = function(text) {
  var status = document.getElementById('status');
  if (!status)
    return;
  var progress = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
  status.textContent = progress ? 'Loading ' + Math.round(100 * progress[1] / progress[3]) + ' %'
                                : (text ? text : '');
  status.hidden = !text;
};
Module['onAbort'] = function(what) {
  var status = document.getElementById('status');
  if (status) {
    status.hidden = false;
    status.textContent = 'Pinflow stopped: ' + what;
  }
};
