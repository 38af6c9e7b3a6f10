// The chairman's console: the live hall and the floor over the control API with the chair token
// (given after '#token=' in the address, which the browser never sends to the server). Every
// action is a method of the API, which runs the live session's own operation; the page shows
// the outcome the program answers with.
'use strict';
(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const $ = (id) => document.getElementById(id);
  const token = new URLSearchParams(location.hash.slice(1)).get('token') || '';
  const PING_MS = 5000;      // the link to the program is checked this often...
  const SILENT_MS = 12000;   // ...and taken as lost after this long without an answer
  const MIN_SEAT_PX = 48;    // a seat's width on a phone
  const TEXTS = {
    en: {
      title: "Chairman's console", skipToFloor: 'Skip to the floor', connecting: 'Connecting…', hall: 'Hall',
      view: 'View', map: 'Map', list: 'List', seats: 'Seats',
      listHint: 'Each button opens or closes the seat\'s microphone.', speaking: 'Speaking', requesting: 'Requests',
      grant: 'Give the floor to the next request', closeAll: 'Close all microphones',
      limitTitle: 'Speaking limit', limitLabel: 'Time per speech', autoClose: 'Close the microphone at the limit',
      legendWarn: 'last 30 s', legendOver: 'over the limit', off: 'No limit', minutes: (m) => `${m} min`,
      activity: 'Sign-in and vote', nothing: 'Nothing is running.', results: 'Results', signIn: 'Sign-in', vote: 'Vote',
      start: 'Start', cancel: 'Cancel', ok: 'OK', noItems: 'No prepared items', expected: 'Expected', signedIn: 'Signed in',
      notSignedIn: 'Not signed in', voted: 'Voted', notVoted: 'Not voted', remaining: (t) => `Time left ${t}`,
      endSignIn: 'End the sign-in', endVote: 'End the vote', running: 'running', finished: 'finished',
      editing: 'being edited', notStarted: 'not started', lastResult: 'Last result', hidden: '–',
      passed: (a, r) => `Passed: ${a} % for (${r})`, notPassed: (a, r) => `Not passed: ${a} % for (${r})`,
      rule: (r) => `Rule: ${r}`, atLeast: (t) => `at least ${t} % of the voters`, moreThan: (t) => `more than ${t} % of the voters`,
      of: (n) => `of ${n}`, seatsPresent: (p, n) => `${p} of ${n} present`, noSeats: 'No seats on the map: use the list.',
      nobodySpeaks: 'Nobody speaks.', nobodyWaits: 'No request.', unit: 'Unit', sinceConnect: 'open before the program connected',
      linked: 'Linked', linkLost: 'Link lost', reconnecting: 'Reconnecting', notConnected: 'Not connected', simulation: 'Simulation',
      lostBanner: 'Connection lost: the state of the hall is not known. The actions wait until the link is back.',
      noProgram: 'No connection to ZEL: trying again…', noToken: 'No token: open this page as …/chair#token=<chair token>',
      refusedToken: 'The token was refused: ask the operator for a chair token.',
      states: { normal: 'present', absent: 'absent', requesting: 'requesting', speaking: 'speaking' },
      openMic: 'open the microphone', closeMic: 'close the microphone', pending: 'command on its way',
      modes: { idle: 'Idle', signInCard: 'Card sign-in', signInKey: 'Key sign-in', voteCard: 'Card vote',
               voteKey: 'Key vote', meeting: 'Meeting', addressConfiguration: 'Address configuration', other: 'Other' },
      defaultHall: 'Default hall',
      ask: { closeAll: (n) => n === 1 ? 'Close the one open microphone?' : `Close all ${n} open microphones?`,
             signStart: (n) => `Start the sign-in "${n}"?`, signStop: (n) => `End the sign-in "${n}"?`,
             voteStart: (n) => `Start the vote "${n}"?`, voteStop: (n) => `End the vote "${n}"?` },
      yes: { closeAll: 'Close all', signStart: 'Start sign-in', signStop: 'End sign-in', voteStart: 'Start vote', voteStop: 'End vote' },
      done: { micOpen: (u) => `${u}: microphone opened`, micClose: (u) => `${u}: microphone closed`,
              grant: (u) => `The floor goes to ${u}`, closeAll: 'Every microphone is closed', limit: 'Speaking limit set',
              signStart: 'The sign-in has started', signStop: 'The sign-in has ended',
              voteStart: 'The vote has started', voteStop: 'The vote has ended' },
      errors: { refused: 'Not done', failed: 'The central unit did not take it', unavailable: 'Not available',
                forbidden: 'Not allowed with this token', bad_argument: 'Not accepted', confirmation_required: 'Needs confirmation',
                timeout: 'No answer from the program', offline: 'Not connected to the program' },
      slots: { resolution: ['Agree', 'Abstain', 'Oppose', 'Not voted', '', '', 'Not voted'],
               election: ['Candidate 1', 'Candidate 2', 'Candidate 3', 'Candidate 4', 'Candidate 5', 'No candidate', 'Not voted'],
               scoring: ['Score', '', '', '', '', '', 'Not voted'],
               rating: ['Very good', 'Good', 'Fair', 'Poor', 'Very poor', 'No opinion', 'Not voted'] },
    },
    zh: {
      title: '主席控制台', skipToFloor: '跳到发言区', connecting: '正在连接…', hall: '会场',
      view: '视图', map: '座位图', list: '列表', seats: '座位',
      listHint: '每个按钮打开或关闭该座位的话筒。', speaking: '正在发言', requesting: '申请发言',
      grant: '让下一位申请者发言', closeAll: '关闭所有话筒',
      limitTitle: '发言时限', limitLabel: '每次发言时长', autoClose: '到时自动关闭话筒',
      legendWarn: '最后 30 秒', legendOver: '已超时', off: '不限时', minutes: (m) => `${m} 分钟`,
      activity: '签到和表决', nothing: '当前没有进行中的签到或表决。', results: '结果', signIn: '签到', vote: '表决',
      start: '开始', cancel: '取消', ok: '确定', noItems: '没有已准备的议程', expected: '应到', signedIn: '已签到',
      notSignedIn: '未签到', voted: '已表决', notVoted: '未表决', remaining: (t) => `剩余时间 ${t}`,
      endSignIn: '结束签到', endVote: '结束表决', running: '进行中', finished: '已结束',
      editing: '编辑中', notStarted: '未开始', lastResult: '上次结果', hidden: '–',
      passed: (a, r) => `通过：赞成 ${a}%（${r}）`, notPassed: (a, r) => `未通过：赞成 ${a}%（${r}）`,
      rule: (r) => `通过规则：${r}`, atLeast: (t) => `赞成须达到应投人数的 ${t}%`, moreThan: (t) => `赞成须超过应投人数的 ${t}%`,
      of: (n) => `/ ${n}`, seatsPresent: (p, n) => `${n} 个座位，${p} 人出席`, noSeats: '座位图上没有座位：请使用列表。',
      nobodySpeaks: '无人发言。', nobodyWaits: '无人申请。', unit: '单元', sinceConnect: '程序连接前已打开',
      linked: '已连接', linkLost: '连接中断', reconnecting: '正在重新连接', notConnected: '未连接', simulation: '模拟',
      lostBanner: '连接中断：会场状态未知。连接恢复前无法操作。',
      noProgram: '与 ZEL 的连接中断：正在重试…', noToken: '没有令牌：请以 …/chair#token=<主席令牌> 打开此页面',
      refusedToken: '令牌被拒绝：请向操作员索取主席令牌。',
      states: { normal: '出席', absent: '缺席', requesting: '申请发言', speaking: '正在发言' },
      openMic: '打开话筒', closeMic: '关闭话筒', pending: '命令发送中',
      modes: { idle: '空闲', signInCard: '刷卡签到', signInKey: '按键签到', voteCard: '刷卡表决',
               voteKey: '按键表决', meeting: '会议', addressConfiguration: '地址编排', other: '其他' },
      defaultHall: '默认会场',
      ask: { closeAll: (n) => `关闭全部 ${n} 个已打开的话筒？`, signStart: (n) => `开始签到"${n}"？`,
             signStop: (n) => `结束签到"${n}"？`, voteStart: (n) => `开始表决"${n}"？`, voteStop: (n) => `结束表决"${n}"？` },
      yes: { closeAll: '全部关闭', signStart: '开始签到', signStop: '结束签到', voteStart: '开始表决', voteStop: '结束表决' },
      done: { micOpen: (u) => `${u}：话筒已打开`, micClose: (u) => `${u}：话筒已关闭`,
              grant: (u) => `${u} 获得发言权`, closeAll: '所有话筒已关闭', limit: '发言时限已设置',
              signStart: '签到已开始', signStop: '签到已结束', voteStart: '表决已开始', voteStop: '表决已结束' },
      errors: { refused: '未执行', failed: '中央单元未接受该命令', unavailable: '不可用',
                forbidden: '此令牌无权执行', bad_argument: '参数不被接受', confirmation_required: '需要确认',
                timeout: '程序没有应答', offline: '未连接到程序' },
      slots: { resolution: ['赞成', '弃权', '反对', '未按键', '', '', '未按键'],
               election: ['候选人 1', '候选人 2', '候选人 3', '候选人 4', '候选人 5', '弃选', '未投票'],
               scoring: ['评分', '', '', '', '', '', '未投票'],
               rating: ['很好', '好', '一般', '差', '很差', '无意见', '未投票'] },
    },
  };
  const LANG = document.documentElement.lang === 'zh' ? 'zh' : 'en';
  const T = TEXTS[LANG];
  document.documentElement.lang = LANG === 'zh' ? 'zh-CN' : 'en';
  document.title = T.title;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = T[e.getAttribute('data-t')];
  for (const e of document.querySelectorAll('[data-t-label]')) e.setAttribute('aria-label', T[e.getAttribute('data-t-label')]);

  // --- What the program said last -----------------------------------------------------------
  let units = { units: [], listA: [], listB: [], hall: { width: 0, height: 0 }, maxOpen: 0 };
  let speaking = { speakers: [], requests: [], limit: { minutes: 0, autoClose: false, warningMs: 30000 }, next: 0, maxMinutes: 30 };
  let signRun = { running: false }, voteRun = { running: false };
  let agenda = { signIn: [], vote: [], meeting: null };
  let link = { state: 'notConnected' }, workMode = { name: 'idle' };
  let clockOffset = 0;          // server's speaking clock minus performance.now()
  const pendingUnits = new Set();
  let busy = false;             // a run's start or end, close all, the floor: one at a time

  // --- The connection -----------------------------------------------------------------------
  let socket = null, nextId = 1, retryMs = 1000, refused = false, authed = false;
  let lastHeard = 0, pingTimer = 0;
  const calls = new Map();      // id -> {resolve, sentAt}

  function send(method, params) {
    return new Promise((resolve) => {
      if (!socket || socket.readyState !== WebSocket.OPEN || (!authed && method !== 'authenticate')) {
        resolve({ error: { code: 'offline', message: '' } });
        return;
      }
      const id = nextId++;
      calls.set(id, { resolve, sentAt: performance.now() });
      socket.send(JSON.stringify({ id, method, params: params || {} }));
    });
  }

  function onMessage(ev) {
    lastHeard = performance.now();
    let m;
    try { m = JSON.parse(ev.data); } catch (e) { return; }
    if (m.event) return onEvent(m.event, m.data || {});
    const call = calls.get(m.id);
    if (!call) return;
    calls.delete(m.id);
    // The speaking clock: the reply left the program half way through the round trip.
    if (m.result && typeof m.result.clock === 'number' && m.result.clock > 0)
      clockOffset = m.result.clock - (call.sentAt + performance.now()) / 2;
    call.resolve(m);
  }

  function onEvent(kind, data) {
    if (kind === 'units') { units = data; drawHall(); drawLists(); }
    else if (kind === 'speaking') { speaking = data; drawLists(); drawHall(); }
    else if (kind === 'signIn') { const was = signRun.running; signRun = data; drawRun(); if (was !== data.running) loadAgenda(); }
    else if (kind === 'vote') { const was = voteRun.running; voteRun = data; drawRun(); if (was !== data.running) loadAgenda(); }
    else if (kind === 'link') { link = data; drawLink(); }
    else if (kind === 'workMode') { workMode = data; drawLink(); drawRun(); }
  }

  function connect() {
    if (!token) { showBanner(T.noToken); return; }
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(`${scheme}//${location.host}/api`);
    authed = false;
    socket.onopen = async () => {
      retryMs = 1000;
      lastHeard = performance.now();
      const auth = await send('authenticate', { token });
      if (auth.error) { refused = true; showBanner(T.refusedToken); socket.close(); return; }
      authed = true;
      const state = await send('state');
      if (state.result) applyState(state.result);
      await loadAgenda();
      document.body.setAttribute('data-ready', '1');
    };
    socket.onmessage = onMessage;
    socket.onclose = () => {
      authed = false;
      for (const call of calls.values()) call.resolve({ error: { code: 'offline', message: '' } });
      calls.clear();
      pendingUnits.clear();
      document.body.removeAttribute('data-ready');
      if (refused) return;
      drawLink();
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 15000);
    };
  }

  // A connection that went quiet (a tablet out of the wireless network) is not closed by the
  // browser for minutes: the page asks, and takes silence as a lost connection.
  function watch() {
    clearInterval(pingTimer);
    pingTimer = setInterval(() => {
      if (!socket || socket.readyState !== WebSocket.OPEN || !authed) return;
      if (performance.now() - lastHeard > SILENT_MS) { socket.close(); return; }
      send('ping');
    }, PING_MS);
  }

  function applyState(s) {
    units = s; speaking = s.speaking || speaking; link = s.link || link; workMode = s.workMode || workMode;
    signRun = s.signIn || signRun; voteRun = s.vote || voteRun;
    drawLink(); drawHall(); drawLists(); drawRun(); drawLimit();
  }

  async function loadAgenda() {
    const r = await send('agenda');
    if (r.result) { agenda = r.result; drawAgenda(); }
  }

  // --- Outcomes -----------------------------------------------------------------------------
  let outcomeTimer = 0;
  function outcome(text, bad) {
    const box = $('outcome');
    box.textContent = text;
    box.className = bad ? 'bad' : '';
    box.setAttribute('data-kind', bad ? 'error' : 'ok');
    clearTimeout(outcomeTimer);
    outcomeTimer = setTimeout(() => { box.textContent = ''; }, bad ? 9000 : 5000);
  }

  function failure(reply) {
    const e = reply.error || {};
    const head = T.errors[e.code] || T.errors.refused;
    // The program's own reason where it gave one (the operator's window says the same).
    return e.message ? `${head}: ${e.message}` : head;
  }

  async function act(method, params, doneText) {
    const r = await send(method, params);
    if (r.error) outcome(failure(r), true);
    else outcome(typeof doneText === 'function' ? doneText(r.result) : doneText, false);
    return r;
  }

  // A question before what cannot be taken back; resolves true on the confirming button.
  function ask(text, yes) {
    const dlg = $('confirm');
    $('confirm-text').textContent = text;
    $('confirm-yes').textContent = yes;
    return new Promise((resolve) => {
      const finish = (v) => { dlg.close(); cleanup(); resolve(v); };
      const onYes = () => finish(true), onNo = () => finish(false), onCancel = (e) => { e.preventDefault(); finish(false); };
      function cleanup() {
        $('confirm-yes').removeEventListener('click', onYes);
        $('confirm-no').removeEventListener('click', onNo);
        dlg.removeEventListener('cancel', onCancel);
      }
      $('confirm-yes').addEventListener('click', onYes);
      $('confirm-no').addEventListener('click', onNo);
      dlg.addEventListener('cancel', onCancel);
      dlg.showModal();
      $('confirm-no').focus();   // the safe answer is the default
    });
  }

  // --- Seats --------------------------------------------------------------------------------
  function unitOf(address) { return (units.units || []).find((u) => u.address === address); }
  function nameOf(address) {
    const u = unitOf(address);
    const who = u && u.member ? u.member : `${T.unit} ${address}`;
    return u && u.label ? `${u.label} ${who}` : who;
  }
  const lost = () => link.state === 'lost' || link.state === 'reconnecting' || !!speaking.linkLost;
  const online = () => !!(socket && socket.readyState === WebSocket.OPEN && authed);

  async function toggleSeat(address) {
    const u = unitOf(address);
    if (!u || !u.present || pendingUnits.has(address) || lost() || !online()) return;
    const open = u.state !== 'speaking';
    pendingUnits.add(address);
    markPending(address, true);
    const who = nameOf(address);
    await act('microphone', { unit: address, open }, open ? T.done.micOpen(who) : T.done.micClose(who));
    pendingUnits.delete(address);
    markPending(address, false);
  }

  function markPending(address, on) {
    for (const e of document.querySelectorAll(`[data-address="${address}"]`)) {
      e.classList.toggle('pending', on);
      if (e.tagName === 'BUTTON') e.setAttribute('aria-busy', on ? 'true' : 'false');
    }
  }

  function el(name, attrs, parent) {
    const e = document.createElementNS(SVG, name);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(e);
    return e;
  }

  // Glyphs inside the body, differing by shape as well as colour: a microphone with sound waves,
  // a raised arrow, a plain microphone, a crossed-out microphone.
  function glyph(state, g, cx, cy, s) {
    if (state === 'speaking') {
      el('rect', { class: 'glyph', x: cx - s * 0.18, y: cy - s * 0.5, width: s * 0.36, height: s * 0.65, rx: s * 0.18 }, g);
      el('path', { class: 'glyph', d: `M${cx - s * 0.7} ${cy - s * 0.3} a ${s * 0.9} ${s * 0.9} 0 0 0 0 ${s * 0.6} h ${s * 0.12} a ${s * 0.75} ${s * 0.75} 0 0 1 0 ${-s * 0.6} z` +
        `M${cx + s * 0.7} ${cy - s * 0.3} a ${s * 0.9} ${s * 0.9} 0 0 1 0 ${s * 0.6} h ${-s * 0.12} a ${s * 0.75} ${s * 0.75} 0 0 0 0 ${-s * 0.6} z` }, g);
      el('rect', { class: 'glyph', x: cx - s * 0.05, y: cy + s * 0.15, width: s * 0.1, height: s * 0.3 }, g);
    } else if (state === 'requesting') {
      el('path', { class: 'glyph', d: `M${cx} ${cy - s * 0.55} l ${s * 0.45} ${s * 0.5} h ${-s * 0.25} v ${s * 0.5} h ${-s * 0.4} v ${-s * 0.5} h ${-s * 0.25} z` }, g);
    } else {
      el('rect', { class: 'glyph', x: cx - s * 0.15, y: cy - s * 0.45, width: s * 0.3, height: s * 0.55, rx: s * 0.15 }, g);
      el('rect', { class: 'glyph', x: cx - s * 0.04, y: cy + s * 0.1, width: s * 0.08, height: s * 0.3 }, g);
      if (state === 'absent')
        el('line', { class: 'cross', x1: cx - s * 0.45, y1: cy - s * 0.45, x2: cx + s * 0.45, y2: cy + s * 0.45 }, g);
    }
  }

  function seatAction(u) {
    return u.state === 'speaking' ? T.closeMic : T.openMic;
  }

  function drawHall() {
    const svg = $('map');
    while (svg.firstChild) svg.removeChild(svg.firstChild);
    const all = units.units || [];
    const placed = all.filter((u) => Array.isArray(u.rect));
    // The seats fill the map (as the program's "fit hall to window"): the bigger a seat, the
    // surer the finger.
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity, narrowest = Infinity;
    for (const u of placed) {
      x0 = Math.min(x0, u.rect[0]); y0 = Math.min(y0, u.rect[1]);
      x1 = Math.max(x1, u.rect[2]); y1 = Math.max(y1, u.rect[3]);
      narrowest = Math.min(narrowest, Math.max(u.rect[2] - u.rect[0], 20));
    }
    if (!placed.length) { x0 = 0; y0 = 0; x1 = (units.hall && units.hall.width) || 100; y1 = (units.hall && units.hall.height) || 100; narrowest = 100; }
    const margin = 10;
    const w = Math.max(x1 - x0 + 2 * margin, 100), h = Math.max(y1 - y0 + 2 * margin, 60);
    svg.setAttribute('viewBox', `${x0 - margin} ${y0 - margin} ${w} ${h}`);
    svg.setAttribute('preserveAspectRatio', 'xMidYMin meet');
    svg.style.setProperty('--hall-ratio', `${w} / ${h}`);
    // A phone scrolls a wide hall sideways rather than shrink a seat below a finger's width.
    svg.style.setProperty('--map-min-width', `${Math.ceil(w * MIN_SEAT_PX / narrowest)}px`);
    const unknown = lost();
    let present = 0;
    for (const u of placed) {
      if (u.present) present++;
      const state = unknown && u.present ? 'normal' : u.state;
      const [l, t, r, b] = u.rect;
      const sw = Math.max(r - l, 20), sh = Math.max(b - t, 20);
      const g = el('g', { class: `seat ${state}${pendingUnits.has(u.address) ? ' pending' : ''}`, 'data-address': u.address, 'data-state': state }, svg);
      const plateH = sh * 0.27, bandTop = sh * 0.75;
      el('rect', { class: 'body', x: l, y: t, width: sw, height: sh, rx: 6 }, g);
      el('rect', { class: 'plate', x: l + 1, y: t + 1, width: sw - 2, height: plateH }, g);
      el('rect', { class: 'band', x: l + 1, y: t + bandTop, width: sw - 2, height: sh - bandTop - 1 }, g);
      el('rect', { class: 'edge', x: l, y: t, width: sw, height: sh, rx: 6 }, g);
      glyph(state, g, l + sw / 2, t + plateH + (bandTop - plateH) / 2, (bandTop - plateH) * 0.8);
      const label = el('text', { class: 'label', x: l + 5, y: t + plateH - 4 }, g);
      label.textContent = u.label || u.address;
      const full = u.member || `${T.unit} ${u.address}`;
      const name = el('text', { class: 'name', x: l + sw / 2, y: t + sh - 5, 'text-anchor': 'middle' }, g);
      name.textContent = full;
      if (full.length > Math.floor((sw - 8) / 6.5)) {
        name.setAttribute('textLength', sw - 8);
        name.setAttribute('lengthAdjust', 'spacingAndGlyphs');
      }
      const title = el('title', {}, g);
      title.textContent = `${nameOf(u.address)} (${u.address}): ${T.states[state] || state}`;
    }
    $('map-note').textContent = placed.length ? '' : T.noSeats;
    $('seat-summary').textContent = T.seatsPresent(present, placed.length);
    drawSeatList(all, unknown);
  }

  // The map as buttons, one per unit (also those without a seat on the map), in address order.
  function drawSeatList(all, unknown) {
    const ul = $('seat-list');
    const focused = document.activeElement && document.activeElement.closest('#seat-list')
      ? Number(document.activeElement.getAttribute('data-address')) : 0;
    while (ul.firstChild) ul.removeChild(ul.firstChild);
    for (const u of [...all].sort((a, b) => a.address - b.address)) {
      const state = unknown && u.present ? 'normal' : u.state;
      const li = document.createElement('li');
      li.className = state;
      const b = document.createElement('button');
      b.type = 'button';
      b.setAttribute('data-address', u.address);
      b.disabled = !u.present;
      if (pendingUnits.has(u.address)) b.setAttribute('aria-busy', 'true');
      const mark = document.createElement('span');
      mark.className = 'mark';
      mark.setAttribute('aria-hidden', 'true');
      const text = document.createElement('span');
      text.textContent = `${nameOf(u.address)}: ${T.states[state] || state}`;
      b.append(mark, text);
      b.setAttribute('aria-label', `${nameOf(u.address)}, ${T.states[state] || state}${u.present ? ' – ' + seatAction(u) : ''}`);
      li.appendChild(b);
      ul.appendChild(li);
      if (u.address === focused) b.focus();
    }
  }

  // --- Speaking and requesting --------------------------------------------------------------
  function clockNow() { return performance.now() + clockOffset; }
  function mmss(ms) {
    const s = Math.max(0, Math.floor(ms / 1000));
    return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
  }

  function drawLists() {
    const fill = (id, entries, emptyText, withLimit) => {
      const ol = $(id);
      while (ol.firstChild) ol.removeChild(ol.firstChild);
      if (!entries.length) {
        const li = document.createElement('li');
        li.className = 'empty';
        li.textContent = emptyText;
        ol.appendChild(li);
        return;
      }
      for (const e of entries) {
        const li = document.createElement('li');
        li.setAttribute('data-unit', e.unit);
        const who = document.createElement('span');
        who.className = 'who';
        who.textContent = nameOf(e.unit);
        const time = document.createElement('span');
        time.className = 'time';
        time.setAttribute('data-start', e.startMs || 0);
        if (withLimit) time.setAttribute('data-limit', e.limitMs || 0);
        if (e.sinceConnect) { time.setAttribute('data-since', '1'); time.title = T.sinceConnect; }
        li.append(who, time);
        ol.appendChild(li);
      }
    };
    const speakers = lost() ? [] : speaking.speakers || [];
    const requests = lost() ? [] : speaking.requests || [];
    fill('speaking', speakers, T.nobodySpeaks, true);
    fill('requesting', requests, T.nobodyWaits, false);
    $('speaking-count').textContent = speakers.length;
    $('requesting-count').textContent = requests.length;
    $('speaking-max').textContent = units.maxOpen ? T.of(units.maxOpen) : '';
    tick();
    drawButtons();
  }

  // Elapsed times and the limit's colours, counted on here once a second.
  function tick() {
    const now = clockNow();
    const warnMs = (speaking.limit && speaking.limit.warningMs) || 30000;
    for (const t of document.querySelectorAll('.people .time')) {
      const start = Number(t.getAttribute('data-start'));
      if (!start) { t.textContent = ''; continue; }
      const elapsed = now - start;
      const limit = Number(t.getAttribute('data-limit') || 0);
      const level = limit > 0 ? (elapsed >= limit ? 'over' : limit - elapsed <= warnMs ? 'warn' : '') : '';
      t.className = `time ${level}`;
      t.setAttribute('data-level', level || 'normal');
      t.textContent = (t.getAttribute('data-since') ? '≥' : '') + mmss(elapsed) + (level === 'over' ? ' !!' : level === 'warn' ? ' !' : '');
    }
  }

  // --- The speaking limit -------------------------------------------------------------------
  function drawLimit() {
    const sel = $('limit');
    const max = speaking.maxMinutes || 30;
    if (sel.options.length !== max + 1) {
      while (sel.firstChild) sel.removeChild(sel.firstChild);
      for (let m = 0; m <= max; m++) {
        const o = document.createElement('option');
        o.value = String(m);
        o.textContent = m === 0 ? T.off : T.minutes(m);
        sel.appendChild(o);
      }
    }
    const limit = speaking.limit || { minutes: 0, autoClose: false };
    if (document.activeElement !== sel) sel.value = String(limit.minutes || 0);
    $('auto-close').checked = !!limit.autoClose;
    $('auto-close').disabled = !limit.minutes || !online();
    sel.disabled = !online();
  }

  async function setLimit() {
    const minutes = Number($('limit').value);
    const r = await act('speakingLimit.set', { minutes, autoClose: $('auto-close').checked }, T.done.limit);
    if (r.result) speaking.limit = { ...speaking.limit, minutes: r.result.minutes, autoClose: r.result.autoClose };
    drawLimit();
    tick();
  }

  // --- Sign-in and vote ---------------------------------------------------------------------
  function fillItems(id, items, current) {
    const sel = $(id);
    const keep = sel.value;
    while (sel.firstChild) sel.removeChild(sel.firstChild);
    for (const it of items) {
      const o = document.createElement('option');
      o.value = it.item;
      o.textContent = `${it.item} – ${it.name || ''} (${T[it.state] || it.state})`;
      o.disabled = it.state === 'editing';
      sel.appendChild(o);
    }
    if (!items.length) {
      const o = document.createElement('option');
      o.value = '';
      o.textContent = T.noItems;
      sel.appendChild(o);
    }
    const prefer = items.find((i) => i.item === keep) || items.find((i) => i.item === current) ||
                   items.find((i) => i.state === 'notStarted') || items[0];
    if (prefer) sel.value = prefer.item;
  }

  function drawAgenda() {
    fillItems('sign-items', agenda.signIn || [], signRun.item);
    fillItems('vote-items', agenda.vote || [], voteRun.item);
    $('meeting').textContent = agenda.meeting ? `${agenda.meeting.item} ${agenda.meeting.name || ''}` : T.defaultHall;
    drawButtons();
  }

  function itemName(list, sn) {
    const it = (list || []).find((i) => i.item === sn);
    return it && it.name ? it.name : sn;
  }

  function drawRun() {
    const vote = voteRun.running || (!signRun.running && voteRun.item && voteRun.finished);
    const data = voteRun.running ? voteRun : signRun.running ? signRun : vote ? voteRun : signRun.item ? signRun : null;
    const isVote = data === voteRun;
    $('run-none').hidden = !!data;
    $('run-box').hidden = !data;
    if (!data) { drawButtons(); return; }
    const name = data.name || data.item;
    $('run-name').textContent = `${isVote ? T.vote : T.signIn}: ${name} – ${data.running ? T.running : T.lastResult}`;
    const dl = $('run-counts');
    while (dl.firstChild) dl.removeChild(dl.firstChild);
    const hidden = isVote && data.countsHidden;
    const pairs = isVote
      ? [[T.expected, data.expected], [T.voted, data.voted], [T.notVoted, data.notVoted]]
      : [[T.expected, data.expected], [T.signedIn, data.signed], [T.notSignedIn, data.notSigned]];
    pairs.forEach(([k, v], i) => {
      const dt = document.createElement('dt'); dt.textContent = k;
      const dd = document.createElement('dd'); dd.textContent = v == null ? '0' : String(v);
      dd.id = ['count-expected', 'count-done', 'count-missing'][i];
      dl.append(dt, dd);
    });
    const cd = $('run-countdown');
    cd.hidden = !(data.running && data.remainingSeconds > 0);
    if (!cd.hidden) cd.textContent = T.remaining(mmss(data.remainingSeconds * 1000));
    drawResults(isVote ? data : null, hidden);
    const end = $('run-end');
    end.hidden = !data.running;
    end.textContent = isVote ? T.endVote : T.endSignIn;
    drawButtons();
  }

  function drawResults(v, hidden) {
    const table = $('results'), body = table.querySelector('tbody'), verdict = $('verdict');
    while (body.firstChild) body.removeChild(body.firstChild);
    table.hidden = !v || !(v.shown || []).length;
    verdict.hidden = true;
    if (!v) return;
    const texts = T.slots[v.type] || [];
    for (const s of v.shown || []) {
      const r = (v.results || [])[s.slot] || {};
      const notVoted = s.slot === 6 || (v.type === 'resolution' && s.slot === 3);
      const show = !hidden || notVoted;
      const tr = document.createElement('tr');
      tr.setAttribute('data-slot', s.slot);
      const cells = [r.label || texts[s.slot] || `#${s.slot + 1}`, show ? String(r.count || 0) : T.hidden,
                     show ? `${(s.share || 0).toFixed(2)} %` : T.hidden];
      cells.forEach((c, i) => { const td = document.createElement('td'); td.textContent = c; if (i) td.className = 'num'; tr.appendChild(td); });
      body.appendChild(tr);
    }
    if (v.verdict) {
      const rule = (v.verdict.rule === 'atLeast' ? T.atLeast : T.moreThan)(v.verdict.threshold.toFixed(2));
      verdict.hidden = false;
      if (typeof v.verdict.passed === 'boolean') {
        const agree = (v.verdict.agree || 0).toFixed(2);
        verdict.textContent = v.verdict.passed ? T.passed(agree, rule) : T.notPassed(agree, rule);
        verdict.className = v.verdict.passed ? 'passed' : 'failed';
        verdict.setAttribute('data-passed', v.verdict.passed ? '1' : '0');
      } else {
        verdict.textContent = T.rule(rule);
        verdict.className = 'rule';
        verdict.removeAttribute('data-passed');
      }
    }
  }

  async function startRun(kind) {
    const sel = $(kind === 'signIn' ? 'sign-items' : 'vote-items');
    const item = sel.value;
    if (!item) return;
    const name = itemName(kind === 'signIn' ? agenda.signIn : agenda.vote, item);
    const key = kind === 'signIn' ? 'signStart' : 'voteStart';
    if (!(await ask(T.ask[key](name), T.yes[key]))) return;
    busy = true; drawButtons();
    await act(`${kind}.start`, { item, confirm: true }, T.done[key]);
    busy = false; drawButtons();
    loadAgenda();
  }

  async function endRun() {
    const isVote = voteRun.running;
    const data = isVote ? voteRun : signRun;
    const key = isVote ? 'voteStop' : 'signStop';
    if (!(await ask(T.ask[key](data.name || data.item), T.yes[key]))) return;
    busy = true; drawButtons();
    await act(isVote ? 'vote.stop' : 'signIn.stop', { confirm: true }, T.done[key]);
    busy = false; drawButtons();
    loadAgenda();
  }

  // --- Buttons' states and the link ----------------------------------------------------------
  function drawButtons() {
    const can = online() && !lost();
    const running = signRun.running || voteRun.running;
    $('grant').disabled = !can || busy || !speaking.next;
    $('close-all').disabled = !can || busy;
    $('sign-start').disabled = !can || busy || running || !$('sign-items').value;
    $('vote-start').disabled = !can || busy || running || !$('vote-items').value;
    $('run-end').disabled = !can || busy;
    $('limit').disabled = !online();
  }

  function showBanner(text) {
    const b = $('banner');
    b.textContent = text || '';
    b.hidden = !text;
    document.body.classList.toggle('has-banner', !!text);
  }

  function drawLink() {
    const pill = $('link');
    if (!online()) {
      pill.className = 'pill bad';
      pill.textContent = T.notConnected;
      if (!refused && token) showBanner(T.noProgram);
    } else {
      const ok = link.state === 'connected' || link.state === 'simulation';
      pill.className = 'pill ' + (ok ? 'ok' : 'bad');
      pill.textContent = ok ? (link.state === 'simulation' ? T.simulation : T.linked) + (link.interface ? ` · ${link.interface}` : '')
        : link.state === 'lost' ? T.linkLost : link.state === 'reconnecting' ? T.reconnecting : T.notConnected;
      showBanner(lost() ? T.lostBanner : '');
    }
    pill.setAttribute('data-state', online() ? link.state : 'offline');
    document.body.classList.toggle('lost', lost() || !online());
    $('mode').textContent = T.modes[workMode.name] || workMode.name || '–';
    drawButtons();
    drawLimit();
  }

  // --- Input --------------------------------------------------------------------------------
  $('map').addEventListener('click', (ev) => {
    const g = ev.target.closest && ev.target.closest('[data-address]');
    if (g) toggleSeat(Number(g.getAttribute('data-address')));
  });
  $('seat-list').addEventListener('click', (ev) => {
    const b = ev.target.closest('button[data-address]');
    if (b) toggleSeat(Number(b.getAttribute('data-address')));
  });
  const showList = (on) => {
    $('show-map').setAttribute('aria-pressed', on ? 'false' : 'true');
    $('show-list').setAttribute('aria-pressed', on ? 'true' : 'false');
    $('seat-list-box').classList.toggle('shown', on);
  };
  $('show-map').addEventListener('click', () => showList(false));
  $('show-list').addEventListener('click', () => showList(true));
  $('grant').addEventListener('click', async () => {
    busy = true; drawButtons();
    await act('floor.next', {}, (r) => T.done.grant(nameOf(r.unit)));
    busy = false; drawButtons();
  });
  $('close-all').addEventListener('click', async () => {
    const open = (speaking.speakers || []).length;
    if (!(await ask(T.ask.closeAll(open), T.yes.closeAll))) return;
    busy = true; drawButtons();
    await act('closeAll', { confirm: true }, T.done.closeAll);
    busy = false; drawButtons();
  });
  $('limit').addEventListener('change', setLimit);
  $('auto-close').addEventListener('change', setLimit);
  $('sign-start').addEventListener('click', () => startRun('signIn'));
  $('vote-start').addEventListener('click', () => startRun('vote'));
  $('sign-items').addEventListener('change', drawButtons);
  $('vote-items').addEventListener('change', drawButtons);
  $('run-end').addEventListener('click', endRun);

  drawLimit();
  drawLink();
  drawLists();
  setInterval(tick, 1000);
  watch();
  connect();
})();
